#include "radio/DxccTabellen.h"

#include <array>

namespace {

// Index 0 is ADIF number 1.
// clang-format off
const std::array<const char*, DxccTabellen::MaxAdif> kSchluessel = {
    "VE", "A1", "YA", "3B6", "OH0", "KL7", "ZA", "VQ9A", "KH8", "FT5Z",
    "VU4", "VP2E", "CE9", "EK", "RA-AS", "ZL9", "YV0", "4K", "HK0B", "KH1",
    "EA6", "T8", "1B", "3Y/B", "ZC5", "VQ6", "EU", "KZ5", "EA8", "PK6",
    "T31", "EA9", "VQ9", "ZL7", "VK9X", "FO/C", "TI9", "VK9C", "FHC", "SV9",
    "FT5W", "CR8D", "KP5", "VQ9D", "SV5", "9M6", "CE0Y", "T32", "3C", "XE",
    "E3", "ES", "ET", "RA-EU", "VQ9F", "PY0F", "FQ8", "FI8", "FF", "C6",
    "R1FJ", "8P", "FY", "VP9", "VP2V", "V3", "FN8", "8Z5", "ZF", "CM",
    "HC8", "HI", "", "YS", "4L", "TG", "J3", "HH", "FG", "HR",
    "DLDM", "6Y", "", "FM", "PJ2-", "YN", "", "HP", "VP5", "9Y",
    "P4", "", "1G", "V2", "J7", "VP2M", "J6", "J8", "FR/G", "LU",
    "CR8G", "ZD4", "KH2", "CP", "KG4", "GU", "3X", "PY", "J5", "KH6",
    "VK0H", "CE", "EA9I", "GD", "I5", "HK", "4U1I", "JX", "PK", "HC",
    "", "GJ", "KH3", "FR/J", "CE0Z", "RA2", "VS9K", "UN1", "8R", "UN",
    "FT5X", "ZP", "ZL8", "KH5K", "EX", "OA", "HL", "KH7K", "VS9H", "PZ",
    "VP8", "VU7", "XW", "CX", "YL", "LY", "VK9L", "YV", "CU", "VK",
    "R1MV", "XX9", "VK0M", "4W", "VS2", "", "C2", "YJ", "8Q", "A3",
    "HK0M", "FK", "P2", "C9M", "3B8", "KH0", "OJ0", "V7", "FH", "ZL",
    "VK9M", "VP6", "V6", "KH4", "FO/F", "3D2", "JD1M", "1M", "ER", "SV/A",
    "C9", "KP1", "PK5", "JZ0", "H4", "VO", "5U", "E6", "VK9N", "5W",
    "E5/N", "JD1O", "KR6", "7J1", "3C0", "ZC6", "KH5", "P2P", "3Y/P", "CR10",
    "ZS8", "KP4", "C3", "XF4", "ZD8", "OE", "3B9", "9U5", "ON", "9S4",
    "CY0", "LZ", "FS", "TK", "5B", "HK0S", "CE0X", "OKOM", "S9", "VS4",
    "OZ", "OY", "G", "OH", "IS0", "8Z4", "F", "HK0SB", "DMY2", "DL",
    "AC3", "T5", "ZB2", "E5/S", "VP8G", "SV", "OX", "VP8O", "HA", "VP8W",
    "VP8S", "TF", "VS9A", "ST0-", "EI", "1A", "1S", "I", "V4", "ZD7",
    "HB0", "CY9", "PY0S", "LX", "PJ7-", "CT3", "9H", "PK4", "JW", "3A",
    "KS4", "EY", "PA", "CN2", "GI", "LA", "P2T", "AC4", "SP", "ZK3",
    "I1", "CT", "PY0T", "ZD9", "YO", "FR/T", "FP", "T7", "GM", "EZ",
    "EA", "T2", "ZC4", "SM", "KP2", "5X", "HB9", "UR", "4U1U", "",
    "K", "UK", "3W", "GW", "HV", "YU", "KH9", "FW", "9M2", "",
    "T30", "S0", "VK9W", "A9", "S2", "A5", "VQ1", "TI", "XZ", "",
    "", "XU", "", "", "4S", "", "", "BY", "", "",
    "VR2", "", "", "VU", "", "", "YB", "", "", "EP",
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
    "4W6", "FK/C", "VP6D", "4O", "KH8S", "FJ", "PJ2", "PJ7", "PJ6", "PJ4",
    "Z8", "Z6",};
// clang-format on

struct Paar
{
    const char16_t* englisch;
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

} // namespace

namespace DxccTabellen {

QString Schluessel(int nr)
{
    if (nr < 1 || nr > MaxAdif)
        return QString();
    return QString::fromLatin1(kSchluessel[size_t(nr - 1)]);
}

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

} // namespace DxccTabellen
