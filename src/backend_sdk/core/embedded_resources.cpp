/*
 * Looks up a resource in a module's in-memory list by the end of its stored name and gives out its
 * bytes as a stream or a vector. LoadResource opens the stream with OpenResourceStream and drains
 * it through ReadToEnd, so a missing name raises the same exception from either entry point.
 * Failures are logged before they are thrown on to the caller.
 */
#include "backend_sdk/core/embedded_resources.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "backend_sdk/core/log.h"

namespace ostrel {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (end.size() > text.size()) return false;
  // The size check above must come first: with a longer `end` this start position would lie before
  // the text.
  return std::equal(
      end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()), [](char a, char b) {
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
      });
}

}  // namespace

std::unique_ptr<std::istream> EmbededResources::OpenResourceStream(const Module& module,
                                                                   std::string_view resourceName) {
  Log::Debug("Open stream for '" + std::string(resourceName) + "' in " + module.displayName);
  // The dot makes the match begin at a name boundary: "icon.png" finds "Sdk.Art.icon.png" but not
  // "Sdk.bigicon.png".
  std::string suffix = "." + std::string(resourceName);
  for (const auto& [name, bytes] : module.resources) {
    // The first match in stored order wins when several names share the ending.
    if (!EndsWithIgnoringCase(name, suffix)) continue;
    // The stream works on its own copy of the bytes, so it may outlive the module.
    return std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()));
  }
  std::ios_base::failure error("Resource '" + std::string(resourceName) + "' not found");
  Log::Error("Can't open resource '" + std::string(resourceName) + "': " + error.what());
  throw error;
}

std::vector<std::uint8_t> EmbededResources::LoadResource(const Module& module,
                                                         std::string_view resourceName) {
  auto stream = OpenResourceStream(module, resourceName);
  try {
    return ReadToEnd(*stream);
  } catch (const std::exception& e) {
    Log::Error("Can't load resource '" + std::string(resourceName) + "': " + e.what());
    throw;
  }
}

std::vector<std::uint8_t> EmbededResources::ReadToEnd(std::istream& stream) {
  std::streampos position = stream.tellg();
  bool seekable = position != std::streampos(-1);
  if (seekable) stream.seekg(0);
  std::vector<std::uint8_t> buffer(4096);
  std::size_t read = 0;
  while (true) {
    stream.read(reinterpret_cast<char*>(buffer.data() + read),
                static_cast<std::streamsize>(buffer.size() - read));
    std::size_t got = static_cast<std::size_t>(stream.gcount());
    read += got;
    if (got == 0 || !stream) break;
    if (read == buffer.size()) {
      // A full block is probed for one more byte, so exactly 4096 bytes end here without doubling
      // the buffer, while 4097 grow it to 8192 and keep the probed byte.
      int extra = stream.get();
      if (extra == std::char_traits<char>::eof()) break;
      buffer.resize(buffer.size() * 2);
      buffer[read++] = static_cast<std::uint8_t>(extra);
    }
  }
  buffer.resize(read);
  if (seekable) {
    // Reaching the end sets the stream's failure bits, and seekg does nothing until they are
    // cleared.
    stream.clear();
    stream.seekg(position);
  }
  return buffer;
}

}  // namespace ostrel
