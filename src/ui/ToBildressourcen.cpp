#include "ui/ToBildressourcen.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>
#include <iterator>

namespace {

// The palette of the pictures: one neutral colour and four signal colours, so that the icons
// read as one set.
const QColor kBildN(0x37, 0x47, 0x4F); // neutral slate
const QColor kBildG(0x2E, 0x7D, 0x32); // confirm, start, tick
const QColor kBildR(0xC6, 0x28, 0x28); // cancel, delete, stop
const QColor kBildB(0x15, 0x65, 0xC0); // help, navigation, information
const QColor kBildY(0xF9, 0xA8, 0x25); // favourite, award, wait
const QColor kBildA(0x90, 0xA4, 0xAE); // grey lamp, nothing chosen
const QColor kBildL(0x7C, 0xB3, 0x42); // light green lamp
const QColor kBildK(0x00, 0x00, 0x00); // black arrow
const QColor kBildW(0xFF, 0xFF, 0xFF); // on the dark title strips

// The disabled half of a glyph bitmap.
const QColor kGlyphDisabled(0xA0, 0xA0, 0xA0);

struct BildZeile
{
    const char* name;
    const char* icon;
    QColor farbe;
    int w;
    int h;
};

// The named image components of the picture form.
const BildZeile kBilder[] = {
    { "imgbtnok24", "check", kBildG, 24, 24 },
    { "imgbtnabbrechen24", "x", kBildR, 24, 24 },
    { "imgbtnhilfe24", "help-circle", kBildB, 24, 24 },
    { "imgbtnclose24", "door-exit", kBildN, 24, 24 },
    { "imgbtnweiter24", "arrow-right", kBildB, 24, 24 },
    { "imgbtnzurueck24", "arrow-left", kBildB, 24, 24 },
    { "imgbtnuebernahme24", "circle-check", kBildG, 24, 24 },
    { "imgbtndrucken24", "printer", kBildN, 24, 24 },
    { "imgbtnneu24", "file-plus", kBildN, 24, 24 },
    { "imgbtnaendern24", "pencil", kBildN, 24, 24 },
    { "imgbtnpapierkorb24", "trash", kBildR, 24, 24 },
    { "imgbtnweiterefunktionen24", "dots-circle-horizontal", kBildN, 24, 24 },
    { "imgbtnsuche24", "search", kBildN, 24, 24 },
    { "imgbtndiagramm24", "chart-bar", kBildB, 24, 24 },
    { "imgbtnhilfe32", "help-circle", kBildB, 32, 32 },
    { "imgbtnclose32", "door-exit", kBildN, 32, 32 },
    { "imgbtndrucken32", "printer", kBildN, 32, 32 },
    { "imgbtnneu32", "file-plus", kBildN, 32, 32 },
    { "imgbtnaendern32", "pencil", kBildN, 32, 32 },
    { "imgbtnpapierkorb32", "trash", kBildR, 32, 32 },
    { "imgbtnsuche32", "search", kBildN, 32, 32 },
    { "imgbtnimport32", "file-import", kBildN, 32, 32 },
    { "imgbtnoptionen24", "settings", kBildN, 24, 24 },
    { "imgbtnoptionen32", "settings", kBildN, 32, 32 },
    { "imgbtnhistory32", "history", kBildN, 32, 32 },
    { "imgbtnauswahlblau32", "list-check", kBildB, 32, 32 },
    { "imgbtnexport32", "file-export", kBildN, 32, 32 },
    { "imgbtnexport24", "file-export", kBildN, 24, 24 },
    { "imgbtnkopie32", "copy", kBildN, 32, 32 },
    { "imgbtnstop32", "player-stop", kBildR, 32, 32 },
    { "imgbtnstart32", "player-play", kBildG, 32, 32 },
    { "imgbtnlisteneu32", "list", kBildN, 32, 32 },
    { "imgbtnstattabelle32", "table", kBildN, 32, 32 },
    { "imgbtndiagramm32", "chart-bar", kBildB, 32, 32 },
    { "imgbtnhtml32", "code", kBildN, 32, 32 },
    { "imgbtnhtml24", "code", kBildN, 24, 24 },
    { "imgbtnglobus32", "world", kBildB, 32, 32 },
    { "imgbtnqsl32", "id", kBildN, 32, 32 },
    { "imgbtnabbrechen15", "x", kBildR, 15, 15 },
    { "imgbtnfavorit15", "star", kBildY, 15, 15 },
    { "imgbtnhakenkeiner_32", "square", kBildA, 32, 32 },
    { "imgbtnexportemail24", "mail-forward", kBildN, 24, 24 },
    { "imgbtnauswahlrotalle32", "checks", kBildR, 32, 32 },
    { "imgbtnspalten32", "columns", kBildN, 32, 32 },
    { "imgbtndruckvorschau32", "eye", kBildN, 32, 32 },
    { "imgbtnexportemail32", "mail-forward", kBildN, 32, 32 },
    { "imgbtnsat32", "satellite", kBildN, 32, 32 },
    { "imgbtnreseto32", "refresh", kBildN, 32, 32 },
    { "imgbtnzurueck32", "arrow-left", kBildB, 32, 32 },
    { "imgbtnuhr32", "clock", kBildN, 32, 32 },
    { "imgbtnnotiz32", "note", kBildN, 32, 32 },
    { "imgbtnf832", "book", kBildN, 32, 32 },
    { "imgbtnlex32", "books", kBildN, 32, 32 },
    { "imgbtnspeichern32", "device-floppy", kBildN, 32, 32 },
    { "imgbtnspeichern24", "device-floppy", kBildN, 24, 24 },
    { "imgbtnclose15", "x", kBildN, 15, 15 },
    { "imgbtnclose12", "x", kBildN, 12, 12 },
    { "imgbtnf1132", "keyboard", kBildN, 32, 32 },
    { "imgbtnuhr24", "clock", kBildN, 24, 24 },
    { "imgbtnsat24", "satellite", kBildN, 24, 24 },
    { "imgbtnf824", "book", kBildN, 24, 24 },
    { "imgbtnqsl24", "id", kBildN, 24, 24 },
    { "imgbtnstattabelle24", "table", kBildN, 24, 24 },
    { "imgbtnf1124", "keyboard", kBildN, 24, 24 },
    { "imgbtnreseto24", "refresh", kBildN, 24, 24 },
    { "imgbtnglobus24", "world", kBildB, 24, 24 },
    { "imgbtnnotiz24", "note", kBildN, 24, 24 },
    { "imgbtnlisteneu24", "list", kBildN, 24, 24 },
    { "imgbtnrundeneu32", "users-plus", kBildN, 32, 32 },
    { "imgbtnrundeaendern32", "user-edit", kBildN, 32, 32 },
    { "imgbtnrundeabmelden32", "user-minus", kBildN, 32, 32 },
    { "imgbtnrundealleabmelden32", "users-minus", kBildN, 32, 32 },
    { "imgbtnmarkieren32", "checkbox", kBildG, 32, 32 },
    { "imgbtnweiterefunktionen32", "dots-circle-horizontal", kBildN, 32, 32 },
    { "imgbtnaward24", "award", kBildY, 24, 24 },
    { "imgbtnaward32", "award", kBildY, 32, 32 },
    { "imgbtnbackup32", "database-export", kBildN, 32, 32 },
    { "imgbtnrestore32", "database-import", kBildN, 32, 32 },
    { "imgbtnautorestore32", "restore", kBildN, 32, 32 },
    { "imgbtnhilfe15", "help-circle", kBildB, 15, 15 },
    { "imgbtnneu15", "file-plus", kBildN, 15, 15 },
    { "imgbtnpapierkorb15", "trash", kBildR, 15, 15 },
    { "imgbtnkalender15", "calendar", kBildN, 15, 15 },
    { "imgbtnuhr15", "clock", kBildN, 15, 15 },
    { "imgbtnspeichern15", "device-floppy", kBildN, 15, 15 },
    { "imgbtnuebernahme15", "circle-check", kBildG, 15, 15 },
    { "imgbtndocoeffnen14", "folder-open", kBildN, 15, 15 },
    { "imgbtninternet14", "world-www", kBildB, 14, 14 },
    { "imgbtndoc14", "file-text", kBildN, 14, 14 },
    { "imgbtnaktivieren32", "power", kBildG, 32, 32 },
    { "imgbtnaktivieren24", "power", kBildG, 24, 24 },
    { "imgbtnhakenblau1_32", "check", kBildB, 32, 32 },
    { "imgbtnhakenblau1_24", "check", kBildB, 24, 24 },
    { "imgbtnhakenrot1_32", "check", kBildR, 32, 32 },
    { "imgbtnhakenrot1_24", "check", kBildR, 24, 24 },
    { "imgbtnhakengruen1_32", "check", kBildG, 32, 32 },
    { "imgbtnhakengruen1_24", "check", kBildG, 24, 24 },
    { "imgbtnhakenblau3_32", "checks", kBildB, 32, 32 },
    { "imgbtnhakenblau3_24", "checks", kBildB, 24, 24 },
    { "imgbtnhakenrot3_32", "checks", kBildR, 32, 32 },
    { "imgbtnhakenrot3_24", "checks", kBildR, 24, 24 },
    { "imgbtnhakengruen3_32", "checks", kBildG, 32, 32 },
    { "imgbtnhakengruen3_24", "checks", kBildG, 24, 24 },
    { "imgbtndatenabgleich32", "arrows-exchange", kBildN, 32, 32 },
    { "imgbtndatenabgleich24", "arrows-exchange", kBildN, 24, 24 },
    { "imgbtnarchiv32", "archive", kBildN, 32, 32 },
    { "imgbtnarchiv24", "archive", kBildN, 24, 24 },
    { "imgbtninfo32", "info-circle", kBildB, 32, 32 },
    { "imgbtnkartewelt32", "map", kBildN, 32, 32 },
    { "imgbtnkarteeu32", "map-2", kBildN, 32, 32 },
    { "imgbtnstaterweitert32", "chart-dots", kBildB, 32, 32 },
    { "imgbtndnlog24", "cloud-download", kBildN, 24, 24 },
    { "imgbtndnlog32", "cloud-download", kBildN, 32, 32 },
    { "imgbtnhinzufuegen", "circle-plus", kBildG, 63, 62 },
    { "imgbtnok32", "check", kBildG, 32, 32 },
    { "imgbtndateisuchen24", "file-search", kBildN, 24, 24 },
    { "imgbtndateisuchen32", "file-search", kBildN, 32, 32 },
    { "imgbtnordnersuchen24", "folder-search", kBildN, 24, 24 },
    { "imgbtnordnersuchen32", "folder-search", kBildN, 32, 32 },
    { "imgbtnimport24", "file-import", kBildN, 24, 24 },
    { "imgbtnkopie24", "copy", kBildN, 24, 24 },
    { "imgbtnkopie15", "copy", kBildN, 15, 15 },
    { "imgbtnpfeilschwarz15", "chevron-down", kBildK, 15, 15 },
    { "imgbtnnetzwerk32", "network", kBildN, 32, 32 },
    { "imgslide32", "presentation", kBildN, 32, 32 },
    { "imgslide24", "presentation", kBildN, 24, 24 },
    { "imgslide18", "presentation", kBildN, 18, 18 },
    { "imgvor32", "player-track-next", kBildN, 32, 32 },
    { "imgvor24", "player-track-next", kBildN, 24, 24 },
    { "imgvor18", "player-track-next", kBildN, 18, 18 },
    { "imgzur32", "player-track-prev", kBildN, 32, 32 },
    { "imgzur24", "player-track-prev", kBildN, 24, 24 },
    { "imgzur18", "player-track-prev", kBildN, 18, 18 },
    { "imgpause32", "player-pause", kBildN, 32, 32 },
    { "imgpause24", "player-pause", kBildN, 24, 24 },
    { "imgpause18", "player-pause", kBildN, 18, 18 },
    { "imgstop32", "player-stop", kBildR, 32, 32 },
    { "imgstop24", "player-stop", kBildR, 24, 24 },
    { "imgstop18", "player-stop", kBildR, 18, 18 },
    { "imglupe32", "zoom", kBildN, 32, 32 },
    { "imglupe24", "zoom", kBildN, 20, 24 },
    { "imgqslvaendern32", "photo-edit", kBildN, 32, 32 },
    { "imgqslvansicht32", "photo", kBildN, 32, 32 },
    { "imgqslvingruppe32", "library-plus", kBildN, 32, 32 },
    { "imgqslvausgruppe32", "library-minus", kBildN, 32, 32 },
    { "imgqslvgruppeneu32", "folder-plus", kBildN, 32, 32 },
    { "imgqslvloeschen32", "photo-x", kBildR, 32, 32 },
    { "imgqslvneu32", "photo-plus", kBildN, 32, 32 },
    { "imgqslvslide32", "presentation", kBildN, 32, 32 },
    { "imgleuchtpunktgraupng15", "filled:circle", kBildA, 12, 12 },
    { "imgleuchtpunktgruenpng15", "filled:circle", kBildG, 12, 12 },
    { "imgleuchtpunkthgruenpng15", "filled:circle", kBildL, 12, 12 },
    { "imgleuchtpunktrotpng15", "filled:circle", kBildR, 12, 12 },
    { "imgleuchtpunktgelbpng15", "filled:circle", kBildY, 12, 12 },
    { "imgbtnstrichgraupng", "minus", kBildA, 15, 15 },
    { "imgbtnstrichgruenpng", "minus", kBildG, 15, 15 },
    { "imgbtnstrichrotpng", "minus", kBildR, 15, 15 },
    { "imgbtneqslfotobox32", "camera", kBildN, 32, 32 },
    { "imgbtnok18", "check", kBildG, 18, 18 },
    { "imgbtnhome24", "home", kBildN, 24, 24 },
    { "imgbtnhome32", "home", kBildN, 32, 32 },
    { "imgbtnzurueck15", "arrow-left", kBildB, 15, 15 },
    { "imgbtnweiter15", "arrow-right", kBildB, 15, 15 },
    { "imgbtnreseto15", "refresh", kBildN, 15, 15 },
    { "imgbtnoptionen15", "settings", kBildN, 15, 15 },
    { "imgbtnaendern15", "pencil", kBildN, 15, 15 },
    { "imgbtnzoom15", "zoom-in", kBildN, 15, 15 },
    // Menu icons of the popups (15 × 15) and of the main menu (18 × 16).
    { "imgbtn15x15x0", "file-plus", kBildN, 15, 15 },
    { "imgbtn15x15x1", "pencil", kBildN, 15, 15 },
    { "imgbtn15x15x2", "trash", kBildR, 15, 15 },
    { "imgbtn15x15x4", "printer", kBildN, 15, 15 },
    { "imgbtn15x15x5", "circle-check", kBildG, 15, 15 },
    { "imgbtn15x15x7", "help-circle", kBildB, 15, 15 },
    { "imgbtn15x15x8", "x", kBildR, 15, 15 },
    { "imgbtn15x15x9", "table", kBildN, 15, 15 },
    { "imgbtn15x15x10", "code", kBildN, 15, 15 },
    { "imgbtn15x15x11", "file-export", kBildN, 15, 15 },
    { "imgbtn15x15x12", "list", kBildN, 15, 15 },
    { "imgbtn15x15x13", "settings", kBildN, 15, 15 },
    { "imgbtn15x15x17", "file-import", kBildN, 15, 15 },
    { "imgbtn15x15x18", "list-check", kBildB, 15, 15 },
    { "imgbtn15x15x19", "satellite", kBildN, 15, 15 },
    { "imgbtn15x15x20", "tag", kBildN, 15, 15 },
    { "imgbtn15x15x21", "world", kBildB, 15, 15 },
    { "imgbtn15x15x23", "users-plus", kBildN, 15, 15 },
    { "imgbtn15x15x26", "copy", kBildN, 15, 15 },
    { "imgbtn15x15x35", "calendar", kBildN, 15, 15 },
    { "imgbtn15x15x43", "file-text", kBildN, 15, 15 },
    { "imgbtn15x15x44", "mail-forward", kBildN, 15, 15 },
    { "imgbtn15x15x45", "search", kBildN, 15, 15 },
    { "imgbtn18x16x0", "list-details", kBildN, 18, 16 },
    { "imgbtn18x16x2", "settings", kBildN, 18, 16 },
    { "imgbtn18x16x5", "power", kBildR, 18, 16 },
    { "imgbtn18x16x6", "satellite", kBildN, 18, 16 },
    { "imgbtn18x16x7", "world", kBildB, 18, 16 },
    { "imgbtn18x16x8", "forms", kBildN, 18, 16 },
    { "imgbtnhome16", "home", kBildN, 16, 16 },
    // The title-strip pictures of the main areas, white on the strip's dark ground.
    { "imghauptsatwgross", "satellite", kBildW, 32, 32 },
    { "imghauptstatwgross", "chart-bar", kBildW, 32, 32 },
    { "imghauptlistewgross", "list", kBildW, 32, 32 },
    { "imghauptdiplomwgross", "award", kBildW, 32, 32 },
    { "imghauptdxclusterwgross", "network", kBildW, 32, 32 },
    { "imghauptabgleichwgross", "arrows-exchange", kBildW, 32, 32 },
    { "imghauptupdatewgross", "cloud-download", kBildW, 32, 32 },
    { "imghauptlogcheckwgross", "list-check", kBildW, 32, 32 },
    { "imghauptdruckenwgross", "printer", kBildW, 32, 32 },
};

// The two menu image lists by index: popups (18 × 15) and main menu (16 × 18).
const char* const kMenueListeK[] = { "file-plus", "pencil", "trash", "file-search", "printer", "circle-check",
    "award", "help-circle", "x", "table", "code", "file-export", "list", "settings", "player-play", "x",
    "arrow-left", "file-import", "list-check", "satellite", "tag", "world", "checks", "users-plus", "network",
    "minus", "copy", "circle-plus", "ban", "device-floppy", "arrows-right-left", "arrows-exchange", "restore",
    "forms", "check", "calendar", "world-www", "world-www" };
static_assert(std::size(kMenueListeK) == 38);
const char* const kMenueListeH[] = { "list-details", "help-circle", "settings", "forms", "checks", "power",
    "satellite", "world", "forms", "chart-dots" };
static_assert(std::size(kMenueListeH) == 10);

// The glyph bitmaps of the button kinds; each edge is the height of the two-image bitmap.
const BildZeile kGlyphen[] = {
    { "PZBBOK", "check", kBildG, 24, 24 },
    { "PZBBCANCEL", "x", kBildR, 24, 24 },
    { "PZBBHELP", "help-circle", kBildB, 24, 24 },
    { "PZBBYES", "check", kBildG, 24, 24 },
    { "PZBBNO", "x", kBildR, 24, 24 },
    { "PZBBCLOSE", "door-exit", kBildN, 24, 24 },
    { "PZBBABORT", "ban", kBildR, 24, 24 },
    { "PZBBRETRY", "refresh", kBildN, 24, 24 },
    { "PZBBIGNORE", "player-skip-forward", kBildN, 24, 24 },
    { "PZBBALL", "checks", kBildG, 24, 24 },
    { "PZBBWEITER", "arrow-right", kBildB, 24, 24 },
    { "PZBBZURUECK", "arrow-left", kBildB, 24, 24 },
    { "PZBBEDIT", "list-details", kBildN, 24, 24 },
    { "PZBBUEBERNAHME", "circle-check", kBildG, 24, 24 },
    { "PZBBDRUCK", "printer", kBildN, 24, 24 },
    { "PZBBNEU", "file-plus", kBildN, 24, 24 },
    { "PZBBAENDERN", "pencil", kBildN, 24, 24 },
    { "PZBBLOESCHEN", "trash", kBildR, 24, 24 },
    { "PZBBZUSATZ", "dots-circle-horizontal", kBildN, 24, 24 },
    { "PZBBSUCHE", "search", kBildN, 24, 24 },
    { "PZBBSTAT", "chart-bar", kBildB, 24, 24 },
    { "PZBBGHELP", "help-circle", kBildB, 32, 32 },
    { "PZBBGCLOSE", "door-exit", kBildN, 32, 32 },
    { "PZBBGDRUCK", "printer", kBildN, 32, 32 },
    { "PZBBGNEU", "file-plus", kBildN, 32, 32 },
    { "PZBBGAENDERN", "pencil", kBildN, 32, 32 },
    { "PZBBGLOESCHEN", "trash", kBildR, 32, 32 },
    { "PZBBGSUCHE", "search", kBildN, 32, 32 },
    { "PZBBGEINLESEN", "file-import", kBildN, 32, 32 },
    { "PZBBOPTION", "settings", kBildN, 24, 24 },
    { "PZBBGOPTION", "settings", kBildN, 32, 32 },
    { "PZBBGHISTORY", "history", kBildN, 32, 32 },
    { "PZBBGAUSWAHLBLAU", "list-check", kBildB, 32, 32 },
    { "PZBBGZF", "forms", kBildN, 32, 32 },
    { "PZBBGEXPORT", "file-export", kBildN, 32, 32 },
    { "PZBBEXPORT", "file-export", kBildN, 24, 24 },
    { "PZBBGMOVELR", "arrows-right-left", kBildN, 32, 32 },
    { "PZBBGCOPYLR", "copy", kBildN, 32, 32 },
    { "PZBBGKOPIE", "copy", kBildN, 32, 32 },
    { "PZBBGAMPELGELB", "hourglass", kBildY, 32, 32 },
    { "PZBBGAMPELROT", "player-stop", kBildR, 32, 32 },
    { "PZBBGAMPELGRUEN", "player-play", kBildG, 32, 32 },
    { "PZBBGLISTE", "list", kBildN, 32, 32 },
    { "PZBBGTABELLE", "table", kBildN, 32, 32 },
    { "PZBBGSTATISTIK", "chart-bar", kBildB, 32, 32 },
    { "PZBBGMATRIX", "grid-dots", kBildN, 32, 32 },
    { "PZBBGSTART", "player-play", kBildG, 32, 32 },
    { "PZBBGDIAGRAMM", "chart-bar", kBildB, 32, 32 },
    { "PZBBGHTML", "code", kBildN, 32, 32 },
    { "PZBBHTML", "code", kBildN, 24, 24 },
    { "PZBBGKARTE", "world", kBildB, 32, 32 },
    { "PZBBGLABEL", "tag", kBildN, 32, 32 },
    { "PZBBKSCHLIESSEN", "x", kBildN, 15, 15 },
    { "PZBBKZURUECK", "arrow-left", kBildB, 15, 15 },
    { "PZBBKVORWAERTS", "arrow-right", kBildB, 15, 15 },
    { "PZBBKABBRUCH", "x", kBildR, 15, 15 },
    { "PZBBKRESET", "refresh", kBildN, 15, 15 },
    { "PZBBKFAV", "star", kBildY, 15, 15 },
    { "PZBBKOPTION", "settings", kBildN, 15, 15 },
    { "PZBBKEDITDOWN", "chevron-down", kBildN, 15, 15 },
    { "PZBBKEDITUP", "chevron-up", kBildN, 15, 15 },
    { "PZBAUSWAHL", "chevron-down", kBildN, 12, 12 },
    { "PZBDATUM", "calendar", kBildN, 15, 15 },
};

struct ListenZeile
{
    const char* name;
    const char* icon;
};

// The 15-pixel image list: each picture in three shades, named with the suffix the shade has.
const ListenZeile kListe[] = {
    { "webbrow-zurueck", "arrow-left" },
    { "webbrow-vorwaerts", "arrow-right" },
    { "webbrow-reset", "refresh" },
    { "webbrow-setup", "menu-2" },
    { "webbrow-zoom", "zoom-in" },
    { "lupe_rechts", "search" },
    { "pfeil_nav_links", "arrow-left" },
    { "pfeil_nav_rechts", "arrow-right" },
    { "pfeil_nav_unten", "chevron-down" },
    { "pfeil_nav_oben", "chevron-up" },
    { "Zahnrad", "settings" },
    { "schliessen-x", "x" },
};

} // namespace

// A resource file inside a static library has to be registered by hand, outside any namespace.
static void initRessourcen()
{
    static const bool einmal = [] {
        Q_INIT_RESOURCE(buttonbilder);
        return true;
    }();
    Q_UNUSED(einmal);
}

TVirtualImageList::TVirtualImageList(int groesse, QObject* parent)
    : QObject(parent)
    , m_groesse(groesse)
{ }

QImage TVirtualImageList::Bild(const QString& name) const
{
    return ToBildressourcen::instance().ListenBild(name);
}

QStringList TVirtualImageList::Namen() const
{
    return ToBildressourcen::instance().ListenNamen();
}

ToBildressourcen& ToBildressourcen::instance()
{
    static ToBildressourcen store;
    return store;
}

ToBildressourcen::ToBildressourcen()
{
    initRessourcen();
    for (const BildZeile& z : kBilder)
        m_bilder.insert(QString::fromLatin1(z.name).toLower(),
            TBildEintrag { QString::fromLatin1(z.icon), z.farbe, QSize(z.w, z.h) });
    m_bilder.insert(QStringLiteral("imgverlauf"),
        TBildEintrag { QString::fromLatin1(kVerlauf), QColor(Qt::white), QSize(16, 256) });
    for (const BildZeile& z : kGlyphen)
        m_glyphen.insert(QString::fromLatin1(z.name).toUpper(),
            TBildEintrag { QString::fromLatin1(z.icon), z.farbe, QSize(z.w, z.h) });
    const struct
    {
        const char* suffix;
        QColor farbe;
    } schattierungen[] = { { "_weiss", QColor(Qt::white) }, { "_schwarz", QColor(0x20, 0x20, 0x20) },
        { "_dgrau", QColor(0x50, 0x50, 0x50) }, { "_mittelgrau", QColor(0x80, 0x80, 0x80) },
        { "_hellgrau", QColor(0xC0, 0xC0, 0xC0) },
        // The navigation strip names one picture with a hyphen before its shade.
        { "-weiss", QColor(Qt::white) }, { "-dgrau", QColor(0x50, 0x50, 0x50) } };
    for (const ListenZeile& z : kListe)
        for (const auto& s : schattierungen)
            m_liste.insert(QString::fromLatin1(z.name) + QLatin1String(s.suffix),
                TBildEintrag { QString::fromLatin1(z.icon), s.farbe, QSize(15, 15) });
}

QImage ToBildressourcen::RenderIcon(const QString& icon, const QColor& farbe, QSize groesse)
{
    initRessourcen();
    QString pfad;
    if (icon.startsWith(QLatin1String("filled:")))
        pfad = QStringLiteral(":/morvath/ui/icons/filled/") + icon.mid(7) + QStringLiteral(".svg");
    else
        pfad = QStringLiteral(":/morvath/ui/icons/outline/") + icon + QStringLiteral(".svg");
    QFile f(pfad);
    if (!groesse.isValid() || groesse.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = f.readAll();
    svg.replace("currentColor", farbe.name(QColor::HexRgb).toLatin1());
    // The set draws 2 units of a 24-unit box; small pictures keep a line of 1.5 pixels at least.
    const int kante0 = qMin(groesse.width(), groesse.height());
    if (kante0 > 0 && kante0 < 18) {
        const QByteArray breite = QByteArray::number(1.5 * 24.0 / kante0, 'f', 2);
        svg.replace("stroke-width=\"2\"", "stroke-width=\"" + breite + "\"");
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage img(groesse, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Icons are square: a picture of another shape gets the icon centred at its shorter edge.
    const int kante = qMin(groesse.width(), groesse.height());
    renderer.render(
        &p, QRectF((groesse.width() - kante) / 2.0, (groesse.height() - kante) / 2.0, kante, kante));
    return img;
}

QImage ToBildressourcen::erzeuge(const TBildEintrag& e) const
{
    if (e.icon == QLatin1String(kVerlauf))
        return Verlauf(e.groesse);
    return RenderIcon(e.icon, e.farbe, e.groesse);
}

QImage ToBildressourcen::Verlauf(QSize groesse)
{
    // Laid stretched over a page menu in its own colour: a light sheen at the top that fades out
    // towards the bottom, so the colour beneath shows through.
    QImage img(groesse, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, groesse.height());
    g.setColorAt(0.0, QColor(255, 255, 255, 0x70));
    g.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), g);
    return img;
}

const TBildEintrag* ToBildressourcen::Eintrag(const QString& name) const
{
    auto it = m_bilder.constFind(name.toLower());
    return it == m_bilder.constEnd() ? nullptr : &it.value();
}

QImage ToBildressourcen::Bild(const QString& name) const
{
    const QString key = name.toLower();
    auto c = m_cache.constFind(QStringLiteral("b:") + key);
    if (c != m_cache.constEnd())
        return c.value();
    const TBildEintrag* e = Eintrag(key);
    if (!e)
        return {};
    QImage img = erzeuge(*e);
    m_cache.insert(QStringLiteral("b:") + key, img);
    return img;
}

bool ToBildressourcen::HatBild(const QString& name) const
{
    return Eintrag(name) != nullptr;
}

QStringList ToBildressourcen::BildNamen() const
{
    QStringList l = m_bilder.keys();
    l.sort();
    return l;
}

TVirtualImageList* ToBildressourcen::virtualimagelistrechts_15()
{
    if (!m_liste15)
        m_liste15 = new TVirtualImageList(15);
    return m_liste15;
}

QImage ToBildressourcen::ListenBild(const QString& name) const
{
    auto c = m_cache.constFind(QStringLiteral("l:") + name);
    if (c != m_cache.constEnd())
        return c.value();
    auto it = m_liste.constFind(name);
    if (it == m_liste.constEnd())
        return {};
    QImage img = erzeuge(it.value());
    m_cache.insert(QStringLiteral("l:") + name, img);
    return img;
}

QStringList ToBildressourcen::ListenNamen() const
{
    QStringList l = m_liste.keys();
    l.sort();
    return l;
}

QImage ToBildressourcen::GlyphBitmap(const QString& resname) const
{
    const QString key = resname.toUpper();
    auto c = m_cache.constFind(QStringLiteral("g:") + key);
    if (c != m_cache.constEnd())
        return c.value();
    auto it = m_glyphen.constFind(key);
    if (it == m_glyphen.constEnd())
        return {};
    const TBildEintrag& e = it.value();
    const QImage normal = RenderIcon(e.icon, e.farbe, e.groesse);
    const QImage aus = RenderIcon(e.icon, kGlyphDisabled, e.groesse);
    if (normal.isNull() || aus.isNull())
        return {};
    QImage img(e.groesse.width() * 2, e.groesse.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.drawImage(0, 0, normal);
    p.drawImage(e.groesse.width(), 0, aus);
    p.end();
    m_cache.insert(QStringLiteral("g:") + key, img);
    return img;
}

QImage ToBildressourcen::MenueListenBild(bool hauptmenue, int index, bool enabled) const
{
    const int anzahl = hauptmenue ? int(std::size(kMenueListeH)) : int(std::size(kMenueListeK));
    if (index < 0 || index >= anzahl)
        return {};
    const QString key = QStringLiteral("m:%1:%2:%3").arg(int(hauptmenue)).arg(index).arg(int(enabled));
    auto c = m_cache.constFind(key);
    if (c != m_cache.constEnd())
        return c.value();
    const QSize groesse = hauptmenue ? QSize(16, 18) : QSize(18, 15);
    const QString icon = QString::fromLatin1(hauptmenue ? kMenueListeH[index] : kMenueListeK[index]);
    const QImage img = RenderIcon(icon, enabled ? kBildN : kGlyphDisabled, groesse);
    m_cache.insert(key, img);
    return img;
}

ToBildressourcen* FormBildressourcen()
{
    ToBildressourcen& s = ToBildressourcen::instance();
    return s.Existiert() ? &s : nullptr;
}
