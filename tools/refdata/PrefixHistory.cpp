#include "PrefixHistory.h"

namespace {

// The sources the rows are taken from, each a list a reader can look up, with the part of it.
constexpr const char* dxccDeleted
    = "ARRL DXCC List, section \"Deleted Entities\" (each entity with its prefix and end date), as the "
      "ADIF standard's enumeration \"DXCC Entity Code\" repeats the entities' numbers";
constexpr const char* sovietForms
    = "ARRL DXCC Lists of 1960 to 1991, the Soviet republics with their prefixes (the republic by the "
      "letter after U or R and its digit); ITU Radio Regulations, Appendix 42 \"Table of allocation of "
      "international call sign series\", as revised for the new states in 1992 and 1993";
constexpr const char* germany
    = "ARRL DXCC List, section \"Deleted Entities\": Germany (DA-DM) until 16.09.1973, German "
      "Democratic Republic (DM, Y2-Y9) from 17.09.1973 to 02.10.1990, with the list's note on "
      "contacts from 17.09.1973; ADIF standard, enumeration \"DXCC Entity Code\" (81, 229, 230)";
constexpr const char* colonial
    = "ARRL DXCC Lists of the years before independence (the territory's prefix; the entity goes on "
      "through independence); ITU Radio Regulations, Appendix 42 \"Table of allocation of "
      "international call sign series\" (the new state's series)";
constexpr const char* usReform
    = "ARRL DXCC Lists before 1978 (the K prefix of each possession); FCC amateur rules, 47 CFR Part 97, "
      "sequential call sign system of 1978 (the KH, KP and AH/NH/WH prefixes of the possessions and "
      "2x3 calls of every K letter for the mainland districts)";

// Why the Soviet forms end where they do.
constexpr const char* sovietEnd
    = "the republics kept the Soviet forms while their own blocks were issued during 1992, and no "
      "source gives one day for all of them; the end of 1992 is chosen, when the new blocks were in "
      "use and the old forms not yet reissued to the block's present owner";
constexpr const char* independence
    = "the eve of independence: the new state's own block came with it; a call of the old form after "
      "that day counts for the block's present owner, as today";
constexpr const char* usReformEnd
    = "the FCC's sequential call-sign system replaced the possession prefixes in March 1978; the "
      "exact day is uncertain here, and 23.03.1978 is taken as the old system's last day, so a few "
      "days either way move only QSOs of that month. After it a 2x3 call of these letters is a "
      "mainland call, and an old call kept by its holder can no longer be told from one by its text";

// The rows by region (Europe, the Soviet Union, Africa, Asia, the Americas, Oceania), within a
// region by the power whose prefix it was. To add a row:
//   1. put it in its region with the prefix as calls of that time began, the ADIF number of the
//      entity it counted for, its first and last day (only days a source gives, or say in "why"
//      why the day chosen), the source a reader can look up (a list and its edition, a title, an
//      article) and the reason for its dates;
//   2. fetch the sources (tools/refdata/fetch-sources.sh) and run the converter as that script
//      says: it fails with the row named when the records cannot hold it;
//   3. raise TStartdatenNachtrag::Stand, so that data folders made before get the row at their
//      next start;
//   4. run test_tools and test_refdata: every row is checked against the written seed.
constexpr PrefixHistoryRow rows[] = {
    // ---- Europe ---------------------------------------------------------------------------

    // Germany: until 16.09.1973 every German prefix counts for Germany (81), from 17.09.1973 to
    // 02.10.1990 DM and Y2-Y9 for the German Democratic Republic (229, its own end date).
    { "DM", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "Y2", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "Y3", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "Y4", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "Y5", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "Y6", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "Y7", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "Y8", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "Y9", 81, "", "1973-09-16", germany, "the day before the GDR became an entity of its own" },
    { "DM", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },
    { "Y2", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },
    { "Y3", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },
    { "Y4", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },
    { "Y5", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },
    { "Y6", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },
    { "Y7", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },
    { "Y8", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },
    { "Y9", 229, "1973-09-17", "", germany, "the GDR's own time, as the entity list dates it" },

    // Malta.
    { "ZB1", 257, "", "1964-09-20", colonial,
        "Malta; the eve of independence on 21.09.1964, as for the other colonies; ZB2 is "
        "Gibraltar's then as now" },

    // Karelia: UN1 calls were the Karelo-Finnish SSR's (a deleted entity, its own end date); after
    // it Karelia was part of the RSFSR and its UN1 calls European Russia's until UN became
    // Kazakhstan's block. No other UN calls were issued before.
    { "UN1F", 128, "", "", dxccDeleted, "UN1 calls were the Karelo-Finnish SSR's; Kazakhstan had UL7 then" },
    { "UN1G", 128, "", "", dxccDeleted, "UN1 calls were the Karelo-Finnish SSR's; Kazakhstan had UL7 then" },
    { "UN1J", 128, "", "", dxccDeleted, "UN1 calls were the Karelo-Finnish SSR's; Kazakhstan had UL7 then" },
    { "UN1Q", 128, "", "", dxccDeleted, "UN1 calls were the Karelo-Finnish SSR's; Kazakhstan had UL7 then" },
    { "UN", 54, "1960-07-01", "1992-12-31", sovietForms, sovietEnd },

    // ---- The Soviet Union -----------------------------------------------------------------
    // The republics before their own blocks: the republic by the letter after U or R and its
    // digit. Forms whose block is the same entity's today (UT5, UY5 of Ukraine, UA1-UA6 of
    // European Russia, UA2 of Kaliningrad, UA9/UA0) need no row.
    // European republics.
    { "UB5", 288, "", "1992-12-31", sovietForms, sovietEnd },
    { "RB5", 288, "", "1992-12-31", sovietForms, sovietEnd },
    { "UC2", 27, "", "1992-12-31", sovietForms, sovietEnd },
    { "RC2", 27, "", "1992-12-31", sovietForms, sovietEnd },
    { "UO5", 179, "", "1992-12-31", sovietForms, sovietEnd },
    { "RO5", 179, "", "1992-12-31", sovietForms, sovietEnd },
    { "UP2", 146, "", "1992-12-31", sovietForms, sovietEnd },
    { "RP2", 146, "", "1992-12-31", sovietForms, sovietEnd },
    { "UQ2", 145, "", "1992-12-31", sovietForms, sovietEnd },
    { "RQ2", 145, "", "1992-12-31", sovietForms, sovietEnd },
    { "UR2", 52, "", "1992-12-31", sovietForms, sovietEnd },
    { "RR2", 52, "", "1992-12-31", sovietForms, sovietEnd },
    // The Caucasus.
    { "UD6", 18, "", "1992-12-31", sovietForms, sovietEnd },
    { "RD6", 18, "", "1992-12-31", sovietForms, sovietEnd },
    { "UF6", 75, "", "1992-12-31", sovietForms, sovietEnd },
    { "RF6", 75, "", "1992-12-31", sovietForms, sovietEnd },
    { "UG6", 14, "", "1992-12-31", sovietForms, sovietEnd },
    { "RG6", 14, "", "1992-12-31", sovietForms, sovietEnd },
    // Central Asia.
    { "UH8", 280, "", "1992-12-31", sovietForms, sovietEnd },
    { "RH8", 280, "", "1992-12-31", sovietForms, sovietEnd },
    { "UI8", 292, "", "1992-12-31", sovietForms, sovietEnd },
    { "RI8", 292, "", "1992-12-31", sovietForms, sovietEnd },
    { "UJ8", 262, "", "1992-12-31", sovietForms, sovietEnd },
    { "RJ8", 262, "", "1992-12-31", sovietForms, sovietEnd },
    { "UL7", 130, "", "1992-12-31", sovietForms, sovietEnd },
    { "RL7", 130, "", "1992-12-31", sovietForms, sovietEnd },
    { "UM8", 135, "", "1992-12-31", sovietForms, sovietEnd },
    { "RM8", 135, "", "1992-12-31", sovietForms, sovietEnd },
    // The other Soviet series of the RSFSR, whose blocks are Ukraine's (UV, UW, UZ) or
    // Uzbekistan's (UK, the club stations) today: districts 1, 3, 4 and 6 European Russia, 9 and 0
    // Asiatic Russia, 7 Kazakhstan. The 2, 5 and 8 districts were shared by several republics
    // and have no row: the call alone does not tell which.
    { "UV1", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UV3", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UV4", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UV6", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UV9", 15, "", "1992-12-31", sovietForms, sovietEnd },
    { "UV0", 15, "", "1992-12-31", sovietForms, sovietEnd },
    { "UW1", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UW3", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UW4", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UW6", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UW9", 15, "", "1992-12-31", sovietForms, sovietEnd },
    { "UW0", 15, "", "1992-12-31", sovietForms, sovietEnd },
    { "UZ1", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UZ3", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UZ4", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UZ6", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UZ9", 15, "", "1992-12-31", sovietForms, sovietEnd },
    { "UZ0", 15, "", "1992-12-31", sovietForms, sovietEnd },
    { "UK1", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UK3", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UK4", 54, "", "1992-12-31", sovietForms, sovietEnd },
    { "UK9", 15, "", "1992-12-31", sovietForms, sovietEnd },
    { "UK0", 15, "", "1992-12-31", sovietForms, sovietEnd },
    { "UK7", 130, "", "1992-12-31", sovietForms, sovietEnd },

    // ---- Africa ---------------------------------------------------------------------------
    // Portuguese territories: the CR block is Portugal's (and partly Madeira's) today.
    { "CR3", 109, "", "1974-09-09", colonial,
        "Portuguese Guinea; Portugal recognised Guinea-Bissau on 10.09.1974" },
    { "CR4", 409, "", "1975-07-04", colonial, "Cape Verde; independence on 05.07.1975" },
    { "CR5", 219, "", "1975-07-11", colonial, "São Tomé and Príncipe; independence on 12.07.1975" },
    { "CR6", 401, "", "1975-11-10", colonial, "Angola; independence on 11.11.1975" },
    { "CR7", 181, "", "1975-06-24", colonial, "Mozambique; independence on 25.06.1975" },
    // Spanish Guinea.
    { "EA0", 49, "", "1968-10-11", colonial,
        "Spanish Guinea (Fernando Poo and Río Muni); Equatorial Guinea independent on 12.10.1968, "
        "from which the 3C block" },
    // French territories: the F block is France's today.
    { "FA", 400, "", "1962-07-04", colonial, "Algeria; independence on 05.07.1962" },
    { "FE8", 406, "", "1959-12-31", colonial, "French Cameroons; independence on 01.01.1960" },
    { "FD8", 483, "", "1960-04-26", colonial, "French Togoland; independence on 27.04.1960" },
    { "FL8", 382, "", "1977-06-26", colonial, "French Somaliland; Djibouti independent on 27.06.1977" },
    // Belgian territories.
    { "OQ5", 414, "", "1960-06-29", colonial, "the Belgian Congo; independence on 30.06.1960" },
    { "OQ0", 414, "", "1960-06-30", colonial,
        "Ruanda-Urundi, counted with the Belgian Congo until the entity list starts it on "
        "01.07.1960 (9U5)" },
    // British territories.
    { "VQ2", 482, "", "1964-10-23", colonial, "Northern Rhodesia; Zambia independent on 24.10.1964" },
    { "VQ3", 470, "", "1961-12-08", colonial, "Tanganyika; independence on 09.12.1961" },
    { "VQ4", 430, "", "1963-12-11", colonial, "Kenya; independence on 12.12.1963" },
    { "VQ5", 286, "", "1962-10-08", colonial, "Uganda; independence on 09.10.1962" },
    { "VQ7", 440, "", "1964-07-05", colonial, "Nyasaland; Malawi independent on 06.07.1964" },
    { "ZD1", 458, "", "1961-04-26", colonial, "Sierra Leone; independence on 27.04.1961" },
    { "ZD2", 450, "", "1960-09-30", colonial, "Nigeria; independence on 01.10.1960" },
    { "ZD3", 422, "", "1965-02-17", colonial, "The Gambia; independence on 18.02.1965" },
    { "ZE", 452, "", "1980-04-17", colonial,
        "Southern Rhodesia; Zimbabwe independent on 18.04.1980, from which the Z2 block" },
    { "ZS3", 464, "", "1990-03-20", colonial, "South West Africa; Namibia independent on 21.03.1990" },
    { "ZS7", 468, "", "1968-09-05", colonial,
        "Swaziland; independence on 06.09.1968, ZS7 South Africa's Antarctic prefix after it" },
    { "ZS8", 432, "", "1966-10-03", colonial, "Basutoland; Lesotho independent on 04.10.1966" },
    { "ZS9", 402, "", "1966-09-29", colonial,
        "Bechuanaland; Botswana independent on 30.09.1966, ZS9 Walvis Bay's from 1977" },

    // ---- Asia -----------------------------------------------------------------------------
    // British territories. VS6: Hong Kong took VR2 with the handover on 01.07.1997.
    { "VS6", 321, "", "1997-06-30", colonial,
        "the handover of Hong Kong on 01.07.1997, from which it used VR2" },
    { "VS1", 381, "", "1965-08-08", colonial,
        "Singapore; independence on 09.08.1965, from which the 9V block" },
    { "VS5", 345, "", "1983-12-31", colonial, "Brunei; independence on 01.01.1984, from which V8" },
    { "VS7", 315, "", "1951-12-31", colonial,
        "Ceylon; the ITU table of 1947 gave it 4S, and its VS7 calls went over to 4S7 in "
        "the years after independence (04.02.1948) on no day a source gives; VS7 was issued to "
        "nobody else, so the end of 1951, when 4S7 calls were in use, cannot misplace a call" },
    { "VS9M", 159, "", "1965-07-25", colonial, "the Maldives; independence on 26.07.1965" },
    { "MP4B", 304, "", "1971-08-14", colonial, "Bahrain; independence on 15.08.1971" },
    { "MP4Q", 376, "", "1971-09-02", colonial, "Qatar; independence on 03.09.1971" },
    { "MP4T", 391, "", "1971-12-01", colonial,
        "the Trucial States; the United Arab Emirates formed on 02.12.1971" },
    { "ZC4", 215, "", "1960-08-15", colonial,
        "Cyprus; independence on 16.08.1960, from which ZC4 is the UK Sovereign Base Areas'" },
    // Portuguese Macao. CR9 is Madeira's today.
    { "CR9", 152, "", "1999-12-19", colonial,
        "Macao until its handover on 20.12.1999, from which it used only XX9; the CR block stayed "
        "Portugal's, and Madeira's CR9 calls came after" },

    // ---- The Americas ---------------------------------------------------------------------
    // Deleted entities whose own prefix is shorter: Newfoundland, and the Netherlands Antilles'
    // islands before the Antilles split.
    { "VO1", 186, "", "", dxccDeleted,
        "Newfoundland island: every VO call was Newfoundland's until it joined Canada" },
    { "VO2", 186, "", "", dxccDeleted, "Labrador, part of Newfoundland until it joined Canada" },
    { "PJ2", 85, "", "", dxccDeleted,
        "Curaçao, one of the two islands of Bonaire and Curaçao until the Antilles split" },
    { "PJ4", 85, "", "", dxccDeleted, "Bonaire, the other island of Bonaire and Curaçao" },
    { "PJ5", 255, "", "", dxccDeleted, "Sint Eustatius, one of the three northern islands of the Antilles" },
    { "PJ6", 255, "", "", dxccDeleted, "Saba, one of the three northern islands of the Antilles" },
    { "PJ7", 255, "", "", dxccDeleted,
        "Sint Maarten, the Dutch part of the island, one of the three northern islands" },
    { "PJ8", 255, "", "", dxccDeleted, "Sint Maarten, its second prefix then as now" },
    { "PJ0", 255, "", "", dxccDeleted, "Sint Maarten, the prefix of its special calls then as now" },
    // British territories.
    { "VP1", 66, "", "1981-09-20", colonial, "British Honduras; Belize independent on 21.09.1981" },
    { "VP3", 129, "", "1966-05-25", colonial, "British Guiana; Guyana independent on 26.05.1966" },
    { "VP4", 90, "", "1962-08-30", colonial, "Trinidad and Tobago; independence on 31.08.1962" },
    { "VP6", 62, "", "1966-11-29", colonial,
        "Barbados; independence on 30.11.1966, VP6 Pitcairn's after it" },
    { "VP7", 60, "", "1973-07-09", colonial, "Bahamas; independence on 10.07.1973" },
    { "VP2A", 94, "", "1981-10-31", colonial, "Antigua; independence on 01.11.1981" },
    { "VP2D", 95, "", "1978-11-02", colonial, "Dominica; independence on 03.11.1978" },
    { "VP2G", 77, "", "1974-02-06", colonial, "Grenada; independence on 07.02.1974" },
    { "VP2K", 249, "", "1983-09-18", colonial, "St. Kitts and Nevis; independence on 19.09.1983" },
    { "VP2L", 97, "", "1979-02-21", colonial, "St. Lucia; independence on 22.02.1979" },
    { "VP2S", 98, "", "1979-10-26", colonial, "St. Vincent; independence on 27.10.1979" },
    // The US Virgin Islands before the call-sign system of 1978 (see the US possessions below).
    { "KV4", 285, "", "1978-03-23", usReform, usReformEnd },

    // ---- Oceania --------------------------------------------------------------------------
    // British and New Zealand territories.
    { "VR2", 176, "", "1970-10-09", colonial, "Fiji; independence on 10.10.1970" },
    { "VR3", 48, "", "1979-07-11", colonial, "the Line Islands; Kiribati independent on 12.07.1979" },
    { "VR4", 185, "", "1978-07-06", colonial, "the Solomon Islands; independence on 07.07.1978" },
    { "VR5", 160, "", "1970-06-03", colonial, "Tonga; independence on 04.06.1970" },
    { "ZM6", 190, "", "1961-12-31", colonial, "Western Samoa; independence on 01.01.1962" },
    // The French calls of the New Hebrides condominium.
    { "FU8", 158, "", "1980-07-29", colonial,
        "the New Hebrides (French calls of the condominium); Vanuatu independent on 30.07.1980" },
    // US possessions before the call-sign system of 1978 gave them their KH and KP prefixes; the
    // K letters are mainland 2x3 calls today. KB6 covered Baker, Howland and the American Phoenix
    // islands, which the entity list of those years counted as one. Left out: KG6 (Guam, but the
    // Marianas and the Bonin and Volcano islands by the suffix's letter), KC6 (East and West
    // Carolines by the suffix), KX6 (the Marshalls, whose old calls outlived the system of 1978
    // on no day a source gives) and KA (US forces in Japan, the Bonin islands and Okinawa by digit
    // and suffix).
    { "KS6", 9, "", "1978-03-23", usReform, usReformEnd },
    { "KM6", 174, "", "1978-03-23", usReform, usReformEnd },
    { "KJ6", 123, "", "1978-03-23", usReform, usReformEnd },
    { "KW6", 297, "", "1978-03-23", usReform, usReformEnd },
    { "KB6", 20, "", "1978-03-23", usReform, usReformEnd },
    { "KP6", 197, "", "1978-03-23", usReform, usReformEnd },
};

} // namespace

std::span<const PrefixHistoryRow> PrefixHistory::table()
{
    return rows;
}
