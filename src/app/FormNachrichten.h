// The numbers of the program's private window messages.
#pragma once

namespace FormNachrichten {

constexpr int SchliessenNachUpdate = 33231; // closes the main window after a staged update
constexpr int ZurueckZurKarte = 33232; // back to the map page
constexpr int IndexAufbau = 33233; // index-rebuild progress: wParam 1 start, 2 position, 3 end
constexpr int StartwinSchliessen = 33238; // broadcast by a timer; nothing handles it

constexpr int IndexAufbauStart = 1;
constexpr int IndexAufbauPosition = 2;
constexpr int IndexAufbauEnde = 3;

} // namespace FormNachrichten
