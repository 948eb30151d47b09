# Warning flags shared by every target of the project.

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${CALCULATOR_WERROR}>:-Werror>)

# Source paths recorded relative to the source tree (in debug information and __FILE__), so
# that a package built at any path is the same byte for byte. dpkg-buildflags maps the build
# path itself only when it holds no spaces and no letters outside ASCII; this option maps any.
option(CALCULATOR_RELATIVE_SOURCE_PATHS "Record source paths relative to the source tree" OFF)
if(CALCULATOR_RELATIVE_SOURCE_PATHS)
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()
