// The statically linked C++ runtime's own terminate handler names the exception's type through
// the runtime's demangler: some 50 KB of code and tables that would sit in every running strip's
// memory for a path it never takes. The runtime links its handler in only for want of a
// definition, so defining it here leaves the demangler out; the message keeps the program's
// "name: message" form and the exception's own text, and the ending is the same abort.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "resources/Version.h"

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  const std::exception_ptr current = std::current_exception();
  if (!current) {
    std::fprintf(stderr, "%s: terminate called without an active exception\n", ProgramInfo.exeName);
  } else {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s: terminate called after an exception: %s\n", ProgramInfo.exeName,
                   error.what());
    } catch (...) {
      std::fprintf(stderr, "%s: terminate called after an exception of an unknown type\n",
                   ProgramInfo.exeName);
    }
  }
  std::abort();
}

}  // namespace __gnu_cxx
