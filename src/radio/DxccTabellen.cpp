/*
 * Turns ADIF entity numbers into keys and earlier keys into numbers, and supplies whole names and
 * German words for entities. Today's keys sit in an array addressed by number minus one; earlier
 * keys, word pairs and long names are short lists. AdifVonAltemSchluessel builds a hash from the
 * earlier keys on its first call and strikes out those in use today; AktuellerSchluessel chains it
 * with Schluessel to bring an old text up to date. The tables are constant, so the functions need
 * no set-up and no order of calls.
 */
#include "radio/DxccTabellen.h"

#include <QHash>

#include <array>

namespace {

// Index 0 is ADIF number 1.
// clang-format off
const std::array<const char*, DxccTabellen::MaxAdif> kSchluessel = {
    "VE", "*2", "YA", "3B6", "OH0", "KL", "ZA", "*8", "KH8", "FT/Z",
    "VU4", "VP2E", "CE9", "EK", "UA9", "ZL9", "YV0", "4J", "*19", "KH1",
    "EA6", "T8", "*23", "3Y/B", "ZC5", "VQ6", "EU", "*28", "EA8", "PK6",
    "T31", "EA9", "VQ9", "ZL7", "VK9X", "FO/C", "TI9", "VK9C", "*39", "SV9",
    "FT/W", "*42", "KP5", "*44", "SV5", "9M6", "CE0Y", "T32", "3C", "XE",
    "E3", "ES", "ET", "UA", "*55", "PY0F", "FQ8", "FI8", "FF", "C6",
    "R1FJ", "8P", "FY", "VP9", "VP2V", "V3", "FN8", "8Z5", "ZF", "CM",
    "HC8", "HI", "", "YS", "4L", "TG", "J3", "HH", "FG", "HR",
    "*81", "6Y", "", "FM", "*85", "YN", "", "HP", "VP5", "9Y",
    "P4", "", "*93", "V2", "J7", "VP2M", "J6", "J8", "FT/G", "LU",
    "*101", "ZD4", "KH2", "CP", "KG4", "GU", "3X", "PY", "J5", "KH6",
    "VK0H", "CE", "*113", "GD", "I5", "HK", "4U1I", "JX", "PK1", "HC",
    "", "GJ", "KH3", "FT/J", "CE0Z", "UA2", "VS9K", "UN1", "8R", "UN",
    "FT/X", "ZP", "ZL8", "KH5K", "EX", "OA", "HL", "KH7K", "VS9H", "PZ",
    "VP8", "VU7", "XW", "CX", "YL", "LY", "VK9L", "YV", "CU", "VK",
    "R1/M", "XX9", "VK0M", "*154", "VS2", "", "C2", "YJ", "8Q", "A3",
    "HK0/M", "FK", "P2", "*164", "3B8", "KH0", "OJ0", "V7", "FH", "ZL",
    "VK9M", "VP6", "V6", "KH4", "FO", "3D2", "JD/M", "1M", "ER", "SV/A",
    "C9", "KP1", "PK5", "JZ0", "H4", "*186", "5U", "E6", "VK9N", "5W",
    "E5/N", "JD/O", "*193", "7J1", "3C0", "ZC6", "KH5", "*198", "3Y/P", "*200",
    "ZS8", "KP4", "C3", "XF4", "ZD8", "OE", "3B9", "9U5", "ON", "9S4",
    "CY0", "LZ", "FS", "TK", "5B", "HK0/A", "CE0X", "*218", "S9", "VS4",
    "OZ", "OY", "G", "OH", "IS", "8Z4", "F", "*228", "*229", "DL",
    "AC3", "T5", "ZB", "E5/S", "VP8/G", "SV", "OX", "VP8/O", "HA", "VP8/S",
    "VP8/H", "TF", "VS9A", "ST0", "EI", "1A", "1S", "I", "V4", "ZD7",
    "HB0", "CY9", "PY0S", "LX", "*255", "CT3", "9H", "PK4", "JW", "3A",
    "*261", "EY", "PA", "CN2", "GI", "LA", "*267", "AC4", "SP", "ZK3",
    "I1", "CT", "PY0T", "ZD9", "YO", "FT/T", "FP", "T7", "GM", "EZ",
    "EA", "T2", "ZC4", "SM", "KP2", "5X", "HB", "UR", "4U1U", "",
    "K", "UK", "3W", "GW", "HV", "YU", "KH9", "FW", "9M2", "",
    "T30", "S0", "VK9W", "A9", "S2", "A5", "VQ1", "TI", "XZ", "",
    "", "XU", "", "", "4S", "", "", "BY", "", "",
    "VR", "", "", "VU", "", "", "YB", "", "", "EP",
    "", "", "YI", "", "", "4X", "", "", "JA", "",
    "", "JY", "", "P5", "V8", "", "", "9K", "", "",
    "", "", "", "OD", "", "", "", "", "", "",
    "", "", "JT", "", "", "", "", "", "9N", "A4",
    "", "AP", "", "", "DU", "A7", "", "HZ", "S7", "",
    "9V", "J2", "", "YK", "", "BV", "HS", "", "", "TA",
    "A6", "", "", "", "", "", "", "", "", "7X",
    "D2", "A2", "", "9U", "", "TJ", "", "TL", "D4", "TT",
    "D6", "TN", "", "9Q", "", "TY", "", "", "", "TR",
    "", "C5", "", "9G", "", "", "", "TU", "", "5Z",
    "", "7P", "", "EL", "", "5A", "", "5R", "", "7Q",
    "", "TZ", "", "5T", "", "CN", "", "", "", "5N",
    "", "Z2", "FR", "9X", "", "6W", "", "9L", "", "3D2/R",
    "", "ZS", "", "V5", "", "ST", "", "3DA", "", "5H",
    "", "", "", "3V", "", "", "", "SU", "", "XT",
    "", "9J", "5V", "", "", "", "", "ZS9", "3D2/C", "T33",
    "", "7O", "ZS0", "", "", "", "9A", "", "S5", "",
    "E7", "Z3", "OK", "OM", "BV9P", "BS7", "H40", "FO/A", "FO/M", "E4",
    "4W", "FK/C", "VP6/D", "4O", "KH8/S", "FJ", "PJ2", "PJ7", "PJ5", "PJ4",
    "Z8", "Z6",};
// clang-format on

// The keys the numbers had before they followed the prefix table, where they differ: a DXCC field
// written with one of them still names its entity.
struct AlterSchluessel
{
    // The ADIF number links the two generations of keys: { 15, "RA-AS" } leads to number 15, whose
    // key in kSchluessel is "UA9". A number stands here once at most, as AlterSchluesselVon
    // returns the first match.
    int nr;
    // Must be in capitals and without blanks around it: the look-up trims and upper-cases the text
    // it is given, not the table, so "ra-as" here would never be found.
    const char* schluessel;
};
// clang-format off
const AlterSchluessel kAlteSchluessel[] = {
    { 2, "A1" }, { 6, "KL7" }, { 8, "VQ9A" }, { 10, "FT5Z" }, { 15, "RA-AS" }, { 18, "4K" },
    { 19, "HK0B" }, { 23, "1B" }, { 28, "KZ5" }, { 39, "FHC" }, { 41, "FT5W" }, { 42, "CR8D" },
    { 44, "VQ9D" }, { 54, "RA-EU" }, { 55, "VQ9F" }, { 81, "DLDM" }, { 85, "PJ2-" }, { 93, "1G" },
    { 99, "FR/G" }, { 101, "CR8G" }, { 113, "EA9I" }, { 119, "PK" }, { 124, "FR/J" }, { 126, "RA2" },
    { 131, "FT5X" }, { 151, "R1MV" }, { 154, "4W" }, { 161, "HK0M" }, { 164, "C9M" }, { 175, "FO/F" },
    { 177, "JD1M" }, { 186, "VO" }, { 192, "JD1O" }, { 193, "KR6" }, { 198, "P2P" }, { 200, "CR10" },
    { 216, "HK0S" }, { 218, "OKOM" }, { 225, "IS0" }, { 228, "HK0SB" }, { 229, "DMY2" }, { 233, "ZB2" },
    { 235, "VP8G" }, { 238, "VP8O" }, { 240, "VP8W" }, { 241, "VP8S" }, { 244, "ST0-" }, { 255, "PJ7-" },
    { 261, "KS4" }, { 267, "P2T" }, { 276, "FR/T" }, { 287, "HB9" }, { 321, "VR2" }, { 511, "4W6" },
    { 513, "VP6D" }, { 515, "KH8S" }, { 519, "PJ6" },};
// clang-format on

struct Paar
{
    // Longer phrases stand before the words they contain: "Northern Ireland" before "Ireland",
    // "Easter I." before "I.". If "Ireland" were replaced first, the text would become "Northern
    // Irland", which the longer pair no longer matches. A new pair has to go in front of a shorter
    // one that is part of it.
    const char16_t* englisch;
    // A German text can contain its own English word: "Myanmar" becomes "Myanmar (Burma)", so a
    // second pass over a translated text would add the bracket again.
    const char16_t* deutsch;
};

// clang-format off
const Paar kUebersetzungen[] = {
    { u"Albania", u"Albanien" },
    { u"Algeria", u"Algerien" },
    { u"American Samoa", u"amerikanisch Samoa" },
    { u"Antarctica", u"Antarktis (Südpolargebiet)" },
    { u"Antarctic", u"Antarktis (Südpolargebiet)" },
    { u"Argent.", u"Argentinien" },
    { u"Argentinia", u"Argentinien" },
    { u"Argentina", u"Argentinien" },
    { u"Armenia", u"Armenien" },
    { u"Australia", u"Australien" },
    { u"Capital Terr.", u"Hauptterritorium" },
    { u"External Terr.", u"extern.Terr." },
    { u"Austria", u"Österreich" },
    { u"Azerbaijan", u"Aserbaidschan" },
    { u"Azores", u"Azoren" },
    { u"Balearic", u"Balearische" },
    { u"Bangladesh", u"Bangladesch" },
    { u"Belarus", u"Weißrussland" },
    { u"Belgium", u"Belgien" },
    { u"Bolivia", u"Bolivien" },
    { u"Bosnia-Herzegovina", u"Bosnien und Herzegowina" },
    { u"Brasil", u"Brasilien" },
    { u"Britisch Vergin", u"Britische Jungfern" },
    { u"Bulgaria", u"Bulgarien" },
    { u"Cambodia", u"Kambodscha" },
    { u"Cameroon", u"Kamerun" },
    { u"Canada", u"Kanada" },
    { u"Canary", u"Kanarische" },
    { u"Cape Verde", u"Kapverdische Inseln" },
    { u"Central Africa", u"Zentralafrika" },
    { u"Central Kiribati", u"Zentralkiribati" },
    { u"Chad", u"Tschad" },
    { u"Christmas", u"Weihnachts" },
    { u"Colombia", u"Kolumbien" },
    { u"Columbia", u"Kolumbien" },
    { u"Comoros", u"Komoren" },
    { u"Dem.Rep.of Congo", u"Dem.Republik Kongo" },
    { u"Congo", u"Kongo" },
    { u"Corsica", u"Korsika" },
    { u"Costa Rica", u"Costa Rica" },
    { u"Crete", u"Kreta" },
    { u"Croatia", u"Kroatien" },
    { u"Cuba", u"Kuba" },
    { u"Cyprus", u"Zypern" },
    { u"Czech Rep.", u"Tschechische Republik" },
    { u"Czechoslovakia", u"Tschechoslowakei" },
    { u"Denmark", u"Dänemark" },
    { u"Dominican Rep.:", u"Dominikanische Republik:" },
    { u"Dominican Republic", u"Dominikanische Republik:" },
    { u"East Kiribati", u"Ostkiribati" },
    { u"East Malaysia", u"Ost Malaysia" },
    { u"East Timor", u"Ost-Timor" },
    { u"Easter I.", u"Osterinsel" },
    { u"Egypt", u"Ägypten" },
    { u"Equatorial Guinea", u"Äquatorial Guinea" },
    { u"Estonia", u"Estland" },
    { u"Ethiopia", u"Äthiopien" },
    { u"Faroe Is.", u"Färöer Inseln" },
    { u"Fiji", u"Fidschi" },
    { u"Finland", u"Finnland" },
    { u"France", u"Frankreich" },
    { u"French Guiana", u"Franz.Guyana" },
    { u"French Polynesia", u"Franz.Polynesien" },
    { u"Gabon", u"Gabun" },
    { u"GDR", u"DDR" },
    { u"Georgia", u"Georgien" },
    { u"Germany", u"Deutschland" },
    { u"Greece", u"Griechenland" },
    { u"Greenland", u"Grönland" },
    { u"Hong Kong", u"Hongkong" },
    { u"Hungary", u"Ungarn" },
    { u"Iceland", u"Island" },
    { u"India", u"Indien" },
    { u"Indonesia", u"Indonesien" },
    { u"Iraq", u"Irak" },
    { u"Northern Ireland", u"Nordirland" },
    { u"Ireland", u"Irland" },
    { u"Italy", u"Italien" },
    { u"Ivory Coast", u"Elfenbeinküste" },
    { u"Jordan", u"Jordanien" },
    { u"Kasakhzstan", u"Kasachstan" },
    { u"Kenya", u"Kenia" },
    { u"Kyrgyzstan", u"Kirgisien" },
    { u"Latvia", u"Lettland" },
    { u"Lebanon", u"Libanon" },
    { u"Libya", u"Libyen" },
    { u"Lithuania", u"Litauen" },
    { u"Luxembourg", u"Luxemburg" },
    { u"Macao", u"Macau" },
    { u"North Macedonia", u"Nordmazedonien" },
    { u"Macedonia", u"Mazedonien" },
    { u"Madagascar", u"Madagaskar" },
    { u"Maldives", u"Maldiven" },
    { u"Mariana Is.", u"Marianen Inseln" },
    { u"Mauritania", u"Mauretanien" },
    { u"Mexico", u"Mexiko" },
    { u"Micronesia", u"Mikronesien" },
    { u"Moldova", u"Moldawien" },
    { u"Mongolia", u"Mongolei" },
    { u"Morocco", u"Marokko" },
    { u"Mozambique", u"Mosambik" },
    { u"Myanmar", u"Myanmar (Burma)" },
    { u"Netherlands", u"Niederlande" },
    { u"New Caledonia", u"Neukaledonien" },
    { u"New Zealand", u"Neuseeland" },
    { u"Nicaragua", u"Nikaragua" },
    { u"North Korea", u"Nordkorea" },
    { u"Norway", u"Norwegen" },
    { u"Palestine", u"Palästina" },
    { u"Papua New Guinea", u"Papua Neu-Guinea" },
    { u"Philippines", u"Philippinen" },
    { u"Poland", u"Polen" },
    { u"Romania", u"Rumänien" },
    { u"Russia", u"Russland" },
    { u"Sardinia", u"Sardinien" },
    { u"Saudi Arabia", u"Saudi Arabien" },
    { u"Scotland", u"Schottland" },
    { u"Serbian Republic", u"Serbien" },
    { u"Serbia", u"Serbien" },
    { u"Seychelles", u"Seychellen" },
    { u"Singapore", u"Singapur" },
    { u"Slovak.Rep.", u"Slowakei" },
    { u"Slovenia", u"Slowenien" },
    { u"South Africa", u"Südafrika" },
    { u"South Cook", u"Süd Cook" },
    { u"South Corea", u"Südkorea" },
    { u"South Korea", u"Südkorea" },
    { u"Spain", u"Spanien" },
    { u"Suriname", u"Surinam" },
    { u"Svalbard", u"Spitzbergen" },
    { u"Swaziland", u"Swasiland" },
    { u"Sweden", u"Schweden" },
    { u"Switzerland", u"Schweiz" },
    { u"Syria", u"Syrien" },
    { u"Tajikistan", u"Tadschikistan" },
    { u"Tanzania", u"Tansania" },
    { u"Tchetchnia", u"Tschetschenien" },
    { u"Tunisia", u"Tunesien" },
    { u"Turkey", u"Türkei" },
    { u"Turkmenistan", u"Turkmenien" },
    { u"United Arab.Emirates", u"Vereinigte Arabische Emirate" },
    { u"United Nations", u"Vereinte Nationen (UN)" },
    { u"Uzbekistan", u"Usbekistan" },
    { u"Vatican", u"Vatikanstaat" },
    { u"Walvis Bay", u"Walfischbucht" },
    { u"Western Sahara", u"Sahara Republik" },
    { u"Yemen", u"Jemen" },
    { u"Yugoslavia", u"Serbien und Montenegro" },
    { u"Zambia", u"Sambia" },
    { u"Zanzibar", u"Sansibar" },
    { u"Zimbabwe", u"Simbabwe" },
    { u"Foreigners", u"Ausländer" },
    { u"Spec.Station", u"Spezialstation" },
    { u"I.", u"Insel" },
    { u"Is.", u"Inseln" },
    { u"City", u"Stadt" },};
// clang-format on

// Entity names longer than the prefix record's name field holds, for the places that show the
// whole name.
struct LangerName
{
    int nr;
    // Has to begin with the very text the record's field holds, letter for letter, because
    // VollerName tests with startsWith, which minds upper and lower case by default.
    const char16_t* name;
};
// clang-format off
const LangerName kLangeNamen[] = {
    { 68, u"Kuwait/Saudi Arabia Neutral Zone" },
    { 98, u"Saint Vincent and the Grenadines" },
    { 128, u"Karelo-Finnish Soviet Socialist Republic" },
    { 243, u"People's Democratic Republic of Yemen" },
    { 246, u"Sovereign Military Order of Malta" },
    { 255, u"Saint Maarten, Saba, St. Eustatius" },
};
// clang-format on

constexpr int NameFeldLaenge = 30;

} // namespace

namespace DxccTabellen {

QString Schluessel(int nr)
{
    // Both ends are tested before the array is indexed; 0, which AdifVonAltemSchluessel returns
    // for an unknown key, gives an empty key here.
    if (nr < 1 || nr > MaxAdif)
        return QString();
    // Number 230 reads index 229 and gives "DL". Numbers without an entity, such as 73, hold "" in
    // the array, so by the text alone a caller can't tell them from a number out of range.
    return QString::fromLatin1(kSchluessel[size_t(nr - 1)]);
}

// Pads on the right: 230 gives "DL" and three blanks, 344 gives "P5" and five. The width is a
// minimum, since leftJustified does not cut a longer text by default. A number in range without an
// entity gives five blanks, not an empty text, so a test for "no entity" has to trim or use
// Schluessel.
QString SchluesselGepolstert(int nr)
{
    if (nr < 1 || nr > MaxAdif)
        return QString();
    return Schluessel(nr).leftJustified(nr == 344 ? 7 : 5, u' ');
}

int AnzahlUebersetzungen()
{
    return int(std::size(kUebersetzungen));
}

std::pair<QString, QString> Uebersetzung(int i)
{
    if (i < 0 || i >= AnzahlUebersetzungen())
        return {};
    return { QString::fromUtf16(kUebersetzungen[i].englisch),
        QString::fromUtf16(kUebersetzungen[i].deutsch) };
}

int AdifVonAltemSchluessel(const QString& schluessel)
{
    // Asked for every QSO the statistics read: one look-up in a table made once.
    static const QHash<QString, int> alte = [] {
        QHash<QString, int> h;
        // Every earlier key goes in first, even one in use again: "4W" enters with 154 and leaves
        // in the second loop, because 511 carries it today. With the loops in the other order it
        // would stay and turn today's 4W into the deleted entity 154.
        for (const AlterSchluessel& a : kAlteSchluessel)
            h.insert(QString::fromLatin1(a.schluessel), a.nr);
        // A key of today is never one of before.
        for (const char* k : kSchluessel)
            h.remove(QString::fromLatin1(k));
        // The static keeps this hash for the program's life; C++ runs the initialiser once even if
        // several threads arrive together, and later calls only read it.
        return h;
    }();
    // Brings the caller's text to the table's form: " hb9 " becomes "HB9" and finds 287.
    const QString k = schluessel.trimmed().toUpper();
    return k.isEmpty() ? 0 : alte.value(k, 0);
}

// Searches the list itself, not the hash, so it also names a key in use again: 154 gives "4W",
// though AdifVonAltemSchluessel answers 0 for "4W". The two functions are therefore not exact
// opposites.
QString AlterSchluesselVon(int nr)
{
    for (const AlterSchluessel& a : kAlteSchluessel)
        if (a.nr == nr)
            return QString::fromLatin1(a.schluessel);
    return QString();
}

// "RA-AS" finds 15 and becomes "UA9"; "DMY2" finds 229 and becomes "*229", the key of a deleted
// entity. "4W" finds 0 and comes back as it is. An unknown text is returned untouched, with its
// blanks and its case, and applying the function a second time changes nothing.
QString AktuellerSchluessel(const QString& schluessel)
{
    const int nr = AdifVonAltemSchluessel(schluessel);
    return nr > 0 ? Schluessel(nr) : schluessel;
}

// Number 246 with the 30-character text "Sovereign Military Order of Ma" gives the whole name,
// because the text is long enough and the whole name starts with it. A short text such as "Malta"
// fails the length test and is kept. For a number that is not in kLangeNamen the text is only
// trimmed.
QString VollerName(int nr, const QString& gespeichert)
{
    const QString g = gespeichert.trimmed();
    for (const LangerName& l : kLangeNamen)
        if (l.nr == nr) {
            // The length limit works out at 29, one below the field, because a cut that ends on a
            // blank loses it in trimming. Without the limit an empty text would pass too, as
            // startsWith accepts it as a beginning.
            const QString voll = QString::fromUtf16(l.name);
            // Only a name the field cut: a table that names the entity otherwise keeps its name.
            if (g.size() >= NameFeldLaenge - 1 && voll.startsWith(g))
                return voll;
        }
    return g;
}

} // namespace DxccTabellen
