// The saved "UserData" text, read by the real loader from a real preference
// store, then saved and read again as a restart would.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "SavedProgressFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SavedProgressHarness::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::SavedProgressHarness::Instance().Run("UserData", fuzzsupport::AsText(data, size));
    return 0;
}
