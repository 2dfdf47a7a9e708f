/*
 * Reads and writes the stored identity and sound switch through the platform's two stores. Both
 * pointers are dereferenced unchecked, so they must be set before any call.
 */
#include "session_lobby/stored_keys.h"

namespace Quorvanta {

StoredIdentity read_stored_identity(const engine::Platform& platform) {
  const engine::ProtectedStore& store = *platform.protected_store;
  return {store.get_string(kMymobile), store.get_string(kMyid), store.get_string(kMytoken)};
}

void store_identity(engine::Platform& platform, const std::string& mobile, const std::string& id,
                    const std::string& token) {
  engine::ProtectedStore& store = *platform.protected_store;
  store.set_string(kMymobile, mobile);
  store.set_string(kMyid, id);
  store.set_string(kMytoken, token);
}

void delete_stored_keys(engine::Platform& platform) {
  engine::ProtectedStore& store = *platform.protected_store;
  for (const char* key : {kMymobile, kMyid, kMytoken}) store.delete_key(key);
  // Clears the sound switch too, so read_audio() gives 0 until the next write_audio(). The
  // identity keys need the loop above because they live in the other store.
  platform.preferences->delete_all();
  platform.preferences->save();
}

int read_audio(const engine::Platform& platform) {
  return platform.preferences->get_int(kAudio, 0);
}

void write_audio(engine::Platform& platform, int value) {
  platform.preferences->set_int(kAudio, value);
  platform.preferences->save();
}

}  // namespace Quorvanta
