/*
 * Builds a fixed locale without reading the user's system settings.
 */
#include "toolkit/kit/CLocale.h"

namespace toolkit {

LocaleInfo CLocaleInfo() {
  return {{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
          ":"};
}

}  // namespace toolkit
