#pragma once
// What survives between runs: the signed-in identity in the protected store ("Mymobile",
// "Myid", "Mytoken") and the sound switch "Audio" in the preference store. The password is
// never stored. Logout deletes all of it, and everything else in the preference store.

#include <string>

#include "engine/platform.h"

namespace Quorvanta {

inline constexpr const char* kMymobile = "Mymobile";
inline constexpr const char* kMyid = "Myid";
inline constexpr const char* kMytoken = "Mytoken";
inline constexpr const char* kAudio = "Audio";

// Empty texts for keys that are not stored.
struct StoredIdentity {
  std::string mobile;
  std::string id;
  std::string token;
};

StoredIdentity read_stored_identity(const engine::Platform& platform);
// After a successful login.
void store_identity(engine::Platform& platform, const std::string& mobile, const std::string& id,
                    const std::string& token);
// Logout: the three identity keys and everything in the preference store.
void delete_stored_keys(engine::Platform& platform);

// The settings panel's audio switch: 1 on, 0 off; 0 when absent.
int read_audio(const engine::Platform& platform);
void write_audio(engine::Platform& platform, int value);

}  // namespace Quorvanta
