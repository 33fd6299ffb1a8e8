// Every committed input of every fuzz target runs again with the tests: the seeds in
// fuzz/corpus/TARGET and each input that once found a fault, kept in fuzz/regressions/TARGET.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "harness/fuzz_target.h"

namespace glossomat::fuzz {

// Test names and messages show the target's name.
void PrintTo(const Target& target, std::ostream* out) {
  *out << target.name;
}

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(GLOSSOMAT_SOURCE_DIR) / "fuzz" / kind / target;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, RunCleanAndKeepTheTargetsProperties) {
  const std::vector<fs::path> inputs = inputsOf(GetParam().name);
  EXPECT_FALSE(inputs.empty()) << "no seed for " << GetParam().name;
  for (const fs::path& input : inputs) {
    const std::string bytes = bytesOf(input);
    try {
      GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const PropertyBroken& e) {
      ADD_FAILURE() << input << ": " << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(targets()),
                         [](const ::testing::TestParamInfo<Target>& target) { return target.param.name; });

}  // namespace
}  // namespace glossomat::fuzz
