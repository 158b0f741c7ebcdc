// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the book tool keeps its work: each chunk a file, written whole or not
// at all, so that a run stopped, or a disk gone full, never leaves a chunk
// that looks finished.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace connectfour::bookmaker {

// Writes the text under another name first, checks that every byte went
// out, then gives it its own name. False, with the reason on standard error,
// if any step failed; the file is then not there.
inline bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", part.c_str());
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    if (error) {
        std::fprintf(stderr, "could not name %s: %s\n", file.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// A packed chunk's one line, if the file holds exactly a line of this many
// characters: one cut short, or grown, counts as missing.
inline std::optional<std::string> ReadPackedChunk(const std::filesystem::path& file,
                                                  std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line.size() != count || in.peek() != EOF) {
        return std::nullopt;
    }
    return line;
}

}  // namespace connectfour::bookmaker
