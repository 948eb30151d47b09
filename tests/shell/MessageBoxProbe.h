#pragma once
// Waits for the modal message box that the code under test opens, lets a test look at it
// and then presses its OK button, as a user would.

#include <QMessageBox>

#include <functional>

// From the next pass of the event loop on, watches for an active modal QMessageBox; when one
// appears, calls inspect(box) once, then clicks its OK button.
void WhenMessageBoxShows(std::function<void(QMessageBox& box)> inspect);
