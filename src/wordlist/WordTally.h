#pragma once

// Whether "Build List" counts its words' occurrences, for a frequency list: a table that
// counts keeps each short word's number beside its key, and a count for each word; a plain
// build pays for none of it.
enum class WordTally { Off, Counted };
