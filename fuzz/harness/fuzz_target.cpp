/*
 * Keeps the registry of fuzz targets and the property check that targets call.
 */
#include "harness/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

namespace glossomat::fuzz {

std::vector<Target>& targets() {
  // A function-local static, so registrations run from other files' static initializers find the
  // list already built, whatever order those files initialize in.
  static std::vector<Target> all;
  return all;
}

void require(bool holds, const std::string& property) {
  if (holds) return;
#ifdef GLOSSOMAT_LIBFUZZER
  std::fprintf(stderr, "property broken: %s\n", property.c_str());
  std::abort();
#else
  throw PropertyBroken(property);
#endif
}

}  // namespace glossomat::fuzz
