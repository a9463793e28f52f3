// The PC's run-time error numbers, which the stop message and the exit code
// carry, so that a stop reads as it always has.
#pragma once

namespace varlune {

constexpr int fileNotFound = 2;
constexpr int pathNotFound = 3;
constexpr int tooManyOpenFiles = 4;
constexpr int accessDenied = 5;
constexpr int readFault = 100;
constexpr int diskWriteError = 101;
constexpr int fileNotOpen = 103;
constexpr int invalidNumber = 106;
constexpr int memoryExhausted = 203;

}  // namespace varlune
