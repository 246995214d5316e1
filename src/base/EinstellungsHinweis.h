// The notice about a settings file that was damaged, too large to be read, or refused a write
// past its size limit: both programs show the same one, as a hint once their event loop runs, so
// that no dialog opens in the middle of reading a setting.
#pragma once

namespace EinstellungsHinweis {

// Hands the settings store's notices to the message service from now on (and those found
// before). Called at the start of each program, before its first setting is read.
void installiere();

} // namespace EinstellungsHinweis
