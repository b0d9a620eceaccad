// Ends through std::terminate the way the argument names, linked with the executable's C++
// runtime: "exception" with a std::runtime_error in flight, "unknown" with an int in flight,
// anything else with no exception at all.
#include <exception>
#include <stdexcept>
#include <string_view>

int main(int argc, char** argv) {
  const std::string_view how = argc > 1 ? argv[1] : "";
  try {
    if (how == "exception") throw std::runtime_error("the probe's own words");
    if (how == "unknown") throw 7;
  } catch (...) {
    std::terminate();
  }
  std::terminate();
}
