#pragma once

#include <cstdint>

// What C3D files written by this process say about the program that wrote them (their MANUFACTURER
// group); a program sets them once at start-up. Texts are kept to 259 bytes.
const char* SetC3DAppName(const char* name);
const char* SetC3DCompany(const char* company);
void SetC3DVersion(int32_t major, int32_t minor, int32_t release);
void SetC3DVersion(const int32_t* version);

const char* GetC3DAppName();
const char* GetC3DCompany();
// Three numbers: major, minor, release.
const int32_t* GetC3DVersion();
