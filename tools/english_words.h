// What the game's rules and readers report, in the tools' English: the
// command-line tools speak to developers and scripts, not to players.
#pragma once

#include "puzzle/catalogue.h"
#include "steps/file_refusal.h"

#include <string>

std::string LayoutFaultWords(const LayoutFault& fault);
std::string FileRefusalWords(const FileRefusal& refusal);
// A grade as one word, so that the collection's list keeps its columns.
const char* GradeWord(Grade grade);
