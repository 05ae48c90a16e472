#pragma once
// The package's keyboards among the registered input methods: a keyboard library that
// the input panel has loaded cannot be replaced or deleted, so a loaded one is made the
// current input method, told to unload itself with the input-method data "Unload", and
// the panel is switched to the platform's standard keyboard; then the hook waits for the
// library to be freed.

#include <string>

// The wait after each unload request; the keyboard frees its library about a second
// after the request.
constexpr unsigned kUnloadWaitMilliseconds = 3000;

// For each braced class id of 38 characters in ids, one after the other: releases the
// keyboard when it is loaded and, with remove, deletes its library file and its class
// registration. Invalid or unregistered ids are skipped.
void ReleasePackageKeyboards(std::u16string_view ids, bool remove);
