#pragma once
// Test names for the rows of a parameterized test, taken from the row's own `name` field,
// so that every name reads as its row and stays the same from one listing to the next:
//
//   INSTANTIATE_TEST_SUITE_P(Rows, HandlerFlow, testing::ValuesIn(Rows), RowName());
//
// A row type should also have a PrintTo(const Row&, std::ostream*) that prints its name,
// or GoogleTest prints the row's raw bytes after each name it lists.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// "divide by -0 is refused" -> "DivideBy0IsRefused": every word starts with a capital
// letter, everything but ASCII letters and digits is dropped.
std::string RowIdentifier(std::string_view name);

struct RowName {
  template <class Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return RowIdentifier(info.param.name);
  }
};
