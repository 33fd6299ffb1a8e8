#pragma once
// One fuzz target is one function over the bytes of an input. Built with libFuzzer
// (GLOSSOMAT_LIBFUZZER) the file that names a target becomes that fuzzer's entry point;
// built into the ordinary tests it registers the target, so every committed seed and every
// input that once found a fault runs again with each test run.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace glossomat::fuzz {

using TargetFunction = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string name;
  TargetFunction run;
};

// Every target built into this program.
std::vector<Target>& targets();

struct TargetRegistration {
  TargetRegistration(const char* name, TargetFunction run) { targets().push_back({name, run}); }
};

// A property that an input broke.
struct PropertyBroken : std::logic_error {
  using std::logic_error::logic_error;
};

// Checks a property: under libFuzzer a broken one aborts (a finding with its input saved),
// in the tests it throws so the test names the input and the property.
void require(bool holds, const std::string& property);

}  // namespace glossomat::fuzz

#ifdef GLOSSOMAT_LIBFUZZER
#define GLOSSOMAT_FUZZ_TARGET(name, function)                                         \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    function(data, size);                                                             \
    return 0;                                                                         \
  }
#else
#define GLOSSOMAT_FUZZ_TARGET(name, function) \
  static const ::glossomat::fuzz::TargetRegistration fuzzTarget_##name(#name, function);
#endif
