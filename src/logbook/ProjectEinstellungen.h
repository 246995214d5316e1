// The plain settings of a logbook project, one line each: value kind, getter, setter, field of
// the project record, field of the evaluation record ("" when an evaluation has none) and who
// is served: P projects only, PD projects and, for reading, evaluations through the current
// project, PA projects and evaluations each from their own record. The accessors of
// TdbProjectBase are generated from this list; a field name that is not in the record layout,
// or a switch on a field that is no switch, does not compile.
#pragma once

#include "logbook/RecFeld.h"

#include <QChar>
#include <QString>
#include <cstdint>

enum class EinstTyp : uint8_t { Bool, Byte, Int, Text, Char, Int8, Double };
enum class EinstDienst : uint8_t { P, PD, PA };

// Value and parameter type of a kind, and which stored fields it may stand for.
template <EinstTyp T> struct Einst;

template <> struct Einst<EinstTyp::Bool>
{
    using Wert = bool;
    using Param = bool;
    static constexpr bool passt(const RecFeld& f) { return f.typ == eRfByteBool || f.typ == eRfBoolean; }
};
template <> struct Einst<EinstTyp::Byte>
{
    using Wert = uint8_t;
    using Param = uint8_t;
    static constexpr bool passt(const RecFeld& f) { return f.typ == eRfUInt8 && f.anzahl == 1; }
};
template <> struct Einst<EinstTyp::Int>
{
    using Wert = int32_t;
    using Param = int32_t;
    // 16-bit fields keep the low 16 bits of what is set.
    static constexpr bool passt(const RecFeld& f)
    {
        return (f.typ == eRfInt32 || f.typ == eRfInt16) && f.anzahl == 1;
    }
};
template <> struct Einst<EinstTyp::Text>
{
    using Wert = QString;
    using Param = const QString&;
    static constexpr bool passt(const RecFeld& f) { return f.typ == eRfPzString && f.anzahl == 1; }
};
template <> struct Einst<EinstTyp::Char>
{
    using Wert = QChar;
    using Param = QChar;
    static constexpr bool passt(const RecFeld& f) { return f.typ == eRfAnsiChar && f.anzahl == 1; }
};

#define MORVATH_PROJECT_EINSTELLUNGEN(X)                                                                     \
    X(Bool, stabn3c, setStabn3c, "stabn3c", "", PD)                                                          \
    X(Bool, stabn6c, setStabn6c, "stabn6c", "", PD)                                                          \
    X(Bool, stabn9c, setStabn9c, "stabn9c", "", PD)                                                          \
    X(Bool, stabn13c, setStabn13c, "stabn13c", "", PD)                                                       \
    X(Bool, stabn23c, setStabn23c, "stabn23c", "", PD)                                                       \
    X(Bool, stabn33c, setStabn33c, "stabn33c", "", PD)                                                       \
    X(Bool, stabn70c_, setStabn70c_, "stabn70c_", "", PD)                                                    \
    X(Bool, stabn1p25m, setStabn1p25m, "stabn1p25m", "", PD)                                                 \
    X(Bool, stabn2m, setStabn2m, "stabn2m", "", PD)                                                          \
    X(Bool, stabn4m, setStabn4m, "stabn4m", "", PD)                                                          \
    X(Bool, stabn6m, setStabn6m, "stabn6m", "", PD)                                                          \
    X(Bool, stabn10m, setStabn10m, "stabn10m", "", PD)                                                       \
    X(Bool, stabn12m, setStabn12m, "stabn12m", "", PD)                                                       \
    X(Bool, stabn15m, setStabn15m, "stabn15m", "", PD)                                                       \
    X(Bool, stabn17m, setStabn17m, "stabn17m", "", PD)                                                       \
    X(Bool, stabn20m, setStabn20m, "stabn20m", "", PD)                                                       \
    X(Bool, stabn30m, setStabn30m, "stabn30m", "", PD)                                                       \
    X(Bool, stabn40m, setStabn40m, "stabn40m", "", PD)                                                       \
    X(Bool, stabn60m, setStabn60m, "stabn60m", "", PD)                                                       \
    X(Bool, stabn80m, setStabn80m, "stabn80m", "", PD)                                                       \
    X(Bool, stabn160m, setStabn160m, "stabn160m", "", PD)                                                    \
    X(Bool, stabn630m, setStabn630m, "stabn630m", "", PD)                                                    \
    X(Bool, stabn2189m, setStabn2189m, "stabn2189m", "", PD)                                                 \
    X(Bool, stab0p6c, setStab0p6c, "stab0p6c", "", PD)                                                       \
    X(Bool, _stab1p2c, set_stab1p2c, "_stab1p2c", "", PD)                                                    \
    X(Bool, stabndxcc, setStabndxcc, "stabndxcc", "", PD)                                                    \
    X(Bool, stabncall, setStabncall, "stabncall", "", PD)                                                    \
    X(Bool, stabnwae, setStabnwae, "stabnwae", "", PD)                                                       \
    X(Bool, stabnDOK, setStabnDOK, "stabnDOK", "", PD)                                                       \
    X(Bool, stabniota, setStabniota, "stabniota", "", PD)                                                    \
    X(Bool, stabncq, setStabncq, "stabncq", "", PD)                                                          \
    X(Bool, stabnstate, setStabnstate, "stabnstate", "", PD)                                                 \
    X(Bool, stabnloc, setStabnloc, "stabnloc", "", PD)                                                       \
    X(Bool, stabnspecial, setStabnspecial, "stabnspecial", "", PD)                                           \
    X(Bool, stabnLDK, setStabnLDK, "stabnLDK", "", PD)                                                       \
    X(Bool, stabnITU, setStabnITU, "stabnITU", "", PD)                                                       \
    X(Bool, stabnCounty, setStabnCounty, "stabnCounty", "", PD)                                              \
    X(Bool, stabnLog1, setStabnLog1, "stabnLog1", "", PD)                                                    \
    X(Bool, stabnLog2, setStabnLog2, "stabnLog2", "", PD)                                                    \
    X(Bool, stabnLog3, setStabnLog3, "stabnLog3", "", PD)                                                    \
    X(Bool, stabnLog4, setStabnLog4, "stabnLog4", "", PD)                                                    \
    X(Bool, stabnLog5, setStabnLog5, "stabnLog5", "", PD)                                                    \
    X(Bool, stabnLog6, setStabnLog6, "stabnLog6", "", PD)                                                    \
    X(Bool, stabnLog7, setStabnLog7, "stabLog7", "", PD)                                                     \
    X(Bool, stabnLog8, setStabnLog8, "stabLog8", "", PD)                                                     \
    X(Bool, stabnLog9, setStabnLog9, "stabLog9", "", PD)                                                     \
    X(Bool, stabnLog10, setStabnLog10, "stabLog10", "", PD)                                                  \
    X(Bool, stabeinzelmodizeigen, setStabeinzelmodizeigen, "stabeinzelmodizeigen", "", PD)                   \
    X(Bool, stabncw, setStabncw, "stabncw", "", PD)                                                          \
    X(Bool, stabnssb, setStabnssb, "stabnssb", "", PD)                                                       \
    X(Bool, stabnam, setStabnam, "stabnam", "", PD)                                                          \
    X(Bool, stabnfm, setStabnfm, "stabnfm", "", PD)                                                          \
    X(Bool, stabnrtty, setStabnrtty, "stabnrtty", "", PD)                                                    \
    X(Bool, stabnamtor, setStabnamtor, "stabnamtor", "", PD)                                                 \
    X(Bool, stabnpactor, setStabnpactor, "stabnpactor", "", PD)                                              \
    X(Bool, stabnfax, setStabnfax, "stabnfax", "", PD)                                                       \
    X(Bool, stabnatv, setStabnatv, "stabnatv", "", PD)                                                       \
    X(Bool, stabnsstv, setStabnsstv, "stabnsstv", "", PD)                                                    \
    X(Bool, stabnsonstige, setStabnsonstige, "stabnsonstige", "", PD)                                        \
    X(Bool, stabnpsk, setStabnpsk, "stabnpsk", "", PD)                                                       \
    X(Bool, stabnpacket, setStabnpacket, "stabnpacket", "", PD)                                              \
    X(Bool, stabcln3c, setStabcln3c, "stabcln3c", "", P)                                                     \
    X(Bool, stabcln6c, setStabcln6c, "stabcln6c", "", P)                                                     \
    X(Bool, stabcln9c, setStabcln9c, "stabcln9c", "", P)                                                     \
    X(Bool, stabcln13c, setStabcln13c, "stabcln13c", "", P)                                                  \
    X(Bool, stabcln23c, setStabcln23c, "stabcln23c", "", P)                                                  \
    X(Bool, stabcln33c, setStabcln33c, "stabcln33c", "", P)                                                  \
    X(Bool, stabcln70c_, setStabcln70c_, "stabcln70c_", "", P)                                               \
    X(Bool, stabcln1p25m, setStabcln1p25m, "stabcln1p25m", "", P)                                            \
    X(Bool, stabcln2m, setStabcln2m, "stabcln2m", "", P)                                                     \
    X(Bool, stabcln4m, setStabcln4m, "stabcln4m", "", P)                                                     \
    X(Bool, stabcln6m, setStabcln6m, "stabcln6m", "", P)                                                     \
    X(Bool, stabcln10m, setStabcln10m, "stabcln10m", "", P)                                                  \
    X(Bool, stabcln12m, setStabcln12m, "stabcln12m", "", P)                                                  \
    X(Bool, stabcln15m, setStabcln15m, "stabcln15m", "", P)                                                  \
    X(Bool, stabcln17m, setStabcln17m, "stabcln17m", "", P)                                                  \
    X(Bool, stabcln20m, setStabcln20m, "stabcln20m", "", P)                                                  \
    X(Bool, stabcln30m, setStabcln30m, "stabcln30m", "", P)                                                  \
    X(Bool, stabcln40m, setStabcln40m, "stabcln40m", "", P)                                                  \
    X(Bool, stabcln60m, setStabcln60m, "stabcln60m", "", P)                                                  \
    X(Bool, stabcln80m, setStabcln80m, "stabcln80m", "", P)                                                  \
    X(Bool, stabcln160m, setStabcln160m, "stabcln160m", "", P)                                               \
    X(Bool, stabcln630m, setStabcln630m, "stabcln630m", "", P)                                               \
    X(Bool, stabcln2189m, setStabcln2189m, "stabcln2189m", "", P)                                            \
    X(Bool, stabcl1p2c, setStabcl1p2c, "stabcl1p2c", "", P)                                                  \
    X(Bool, stabclncw, setStabclncw, "stabclncw", "", P)                                                     \
    X(Bool, stabclnssb, setStabclnssb, "stabclnssb", "", P)                                                  \
    X(Bool, stabclnam, setStabclnam, "stabclnam", "", P)                                                     \
    X(Bool, stabclnfm, setStabclnfm, "stabclnfm", "", P)                                                     \
    X(Bool, stabclnrtty, setStabclnrtty, "stabclnrtty", "", P)                                               \
    X(Bool, stabclnamtor, setStabclnamtor, "stabclnamtor", "", P)                                            \
    X(Bool, stabclnpactor, setStabclnpactor, "stabclnpactor", "", P)                                         \
    X(Bool, stabclnfax, setStabclnfax, "stabclnfax", "", P)                                                  \
    X(Bool, stabclnatv, setStabclnatv, "stabclnatv", "", P)                                                  \
    X(Bool, stabclnsstv, setStabclnsstv, "stabclnsstv", "", P)                                               \
    X(Bool, stabclnsonstige, setStabclnsonstige, "stabclnsonstige", "", P)                                   \
    X(Bool, stabclnpsk, setStabclnpsk, "stabclnpsk", "", P)                                                  \
    X(Bool, stabclnpacket, setStabclnpacket, "stabclnpacket", "", P)                                         \
    X(Bool, stabclndxcc, setStabclndxcc, "stabclndxcc", "", P)                                               \
    X(Bool, stabclncall, setStabclncall, "stabclncall", "", P)                                               \
    X(Bool, stabclnwae, setStabclnwae, "stabclnwae", "", P)                                                  \
    X(Bool, stabclnDOK, setStabclnDOK, "stabclnDOK", "", P)                                                  \
    X(Bool, stabclniota, setStabclniota, "stabclniota", "", P)                                               \
    X(Bool, stabclncq, setStabclncq, "stabclncq", "", P)                                                     \
    X(Bool, stabclnstate, setStabclnstate, "stabclnstate", "", P)                                            \
    X(Bool, stabclnloc, setStabclnloc, "stabclnloc", "", P)                                                  \
    X(Bool, statalle3c, setStatalle3c, "statalle3c", "", P)                                                  \
    X(Bool, statalle6c, setStatalle6c, "statalle6c", "", P)                                                  \
    X(Bool, statalle9c, setStatalle9c, "statalle9c", "", P)                                                  \
    X(Bool, statalle13c, setStatalle13c, "statalle13c", "", P)                                               \
    X(Bool, statalle23c, setStatalle23c, "statalle23c", "", P)                                               \
    X(Bool, statalle33c, setStatalle33c, "statalle33c", "", P)                                               \
    X(Bool, statalle70c_, setStatalle70c_, "statalle70c_", "", P)                                            \
    X(Bool, statalle1p25m, setStatalle1p25m, "statalle1p25m", "", P)                                         \
    X(Bool, statalle2m, setStatalle2m, "statalle2m", "", P)                                                  \
    X(Bool, statalle4m, setStatalle4m, "statalle4m", "", P)                                                  \
    X(Bool, statalle6m, setStatalle6m, "statalle6m", "", P)                                                  \
    X(Bool, statalle10m, setStatalle10m, "statalle10m", "", P)                                               \
    X(Bool, statalle12m, setStatalle12m, "statalle12m", "", P)                                               \
    X(Bool, statalle15m, setStatalle15m, "statalle15m", "", P)                                               \
    X(Bool, statalle17m, setStatalle17m, "statalle17m", "", P)                                               \
    X(Bool, statalle20m, setStatalle20m, "statalle20m", "", P)                                               \
    X(Bool, statalle30m, setStatalle30m, "statalle30m", "", P)                                               \
    X(Bool, statalle40m, setStatalle40m, "statalle40m", "", P)                                               \
    X(Bool, statalle60m, setStatalle60m, "statalle60m", "", P)                                               \
    X(Bool, statalle80m, setStatalle80m, "statalle80m", "", P)                                               \
    X(Bool, statalle160m, setStatalle160m, "statalle160m", "", P)                                            \
    X(Bool, statalle630m, setStatalle630m, "statalle630m", "", P)                                            \
    X(Bool, statalle2189m, setStatalle2189m, "statalle2189m", "", P)                                         \
    X(Bool, statalle0_6c, setStatalle0_6c, "statalle0_6c", "", P)                                            \
    X(Bool, _statalle1_2c, set_Statalle1_2c, "_statalle1_2c", "", P)                                         \
    X(Bool, statallebaender, setStatalleBaender, "statallebaender", "", P)                                   \
    X(Bool, statalledxcc, setStatalledxcc, "statalleDXCC", "", P)                                            \
    X(Bool, statallewae, setStatallewae, "statalleWAE", "", P)                                               \
    X(Bool, statalleDOK, setStatalleDOK, "statalleDOK", "", P)                                               \
    X(Bool, statalleiota, setStatalleiota, "statalleIOTA", "", P)                                            \
    X(Bool, statallecont, setStatallecont, "statalleCont", "", P)                                            \
    X(Bool, statallecq, setStatallecq, "statalleCQ", "", P)                                                  \
    X(Bool, statallestate, setStatallestate, "statalleState", "", P)                                         \
    X(Bool, statalleloc, setStatalleloc, "statalleLoc", "", P)                                               \
    X(Bool, statallespecial, setStatallespecial, "statalleSpecial", "", P)                                   \
    X(Bool, statalleLDK, setStatalleLDK, "statalleLDK", "", P)                                               \
    X(Bool, statalleITU, setStatalleITU, "statalleITU", "", P)                                               \
    X(Bool, statalleCounty, setStatalleCounty, "statalleCounty", "", P)                                      \
    X(Bool, statalleLog1, setStatalleLog1, "statalleLog1", "", P)                                            \
    X(Bool, statalleLog2, setStatalleLog2, "statalleLog2", "", P)                                            \
    X(Bool, statalleLog3, setStatalleLog3, "statalleLog3", "", P)                                            \
    X(Bool, statalleLog4, setStatalleLog4, "statalleLog4", "", P)                                            \
    X(Bool, statalleLog5, setStatalleLog5, "statalleLog5", "", P)                                            \
    X(Bool, statalleLog6, setStatalleLog6, "statalleLog6", "", P)                                            \
    X(Bool, statalleLog7, setStatalleLog7, "statalleLog7", "", P)                                            \
    X(Bool, statalleLog8, setStatalleLog8, "statalleLog8", "", P)                                            \
    X(Bool, statalleLog9, setStatalleLog9, "statalleLog9", "", P)                                            \
    X(Bool, statalleLog10, setStatalleLog10, "statalleLog10", "", P)                                         \
    X(Bool, statalleeinzelmodizeigen, setStatalleeinzelmodizeigen, "statalleeinzelmodizeigen", "", P)        \
    X(Bool, statallecw, setStatallecw, "statallecw", "", P)                                                  \
    X(Bool, statallessb, setStatallessb, "statallessb", "", P)                                               \
    X(Bool, statalleam, setStatalleam, "statalleam", "", P)                                                  \
    X(Bool, statallefm, setStatallefm, "statallefm", "", P)                                                  \
    X(Bool, statallertty, setStatallertty, "statallertty", "", P)                                            \
    X(Bool, statalleamtor, setStatalleamtor, "statalleamtor", "", P)                                         \
    X(Bool, statallepactor, setStatallepactor, "statallepactor", "", P)                                      \
    X(Bool, statallefax, setStatallefax, "statallefax", "", P)                                               \
    X(Bool, statalleatv, setStatalleatv, "statalleatv", "", P)                                               \
    X(Bool, statallesstv, setStatallesstv, "statallesstv", "", P)                                            \
    X(Bool, statallesonstige, setStatallesonstige, "statallesonstige", "", P)                                \
    X(Bool, statallepsk, setStatallepsk, "statallepsk", "", P)                                               \
    X(Bool, statallepacket, setStatallepacket, "statallepacket", "", P)                                      \
    X(Bool, statallemodi, setStatallemodi, "statallemodi", "", P)                                            \
    X(Byte, DXCCSetupBand1, setDXCCSetupBand1, "DXCCSetupBand1", "", P)                                      \
    X(Byte, DXCCSetupBand2, setDXCCSetupBand2, "DXCCSetupBand2", "", P)                                      \
    X(Byte, DXCCSetupMode, setDXCCSetupMode, "DXCCSetupMode", "", P)                                         \
    X(Byte, DXCCSetupDip1, setDXCCSetupDip1, "DXCCSetupDip1", "", P)                                         \
    X(Byte, DXCCSetupDip2, setDXCCSetupDip2, "DXCCSetupDip2", "", P)                                         \
    X(Byte, DXCCSetupSonst, setDXCCSetupSonst, "DXCCSetupSonst", "", P)                                      \
    X(Byte, DXCCSetupDruck, setDXCCSetupDruck, "DXCCSetupDruck", "", P)                                      \
    X(Text, DXCCSetupQSLr, setDXCCSetupQSLr, "DXCCSetupQSLr", "", P)                                         \
    X(Int, Prefposx, setPrefposx, "prefposx", "", PD)                                                        \
    X(Int, PrefPosy, setPrefPosy, "prefPosy", "", PD)                                                        \
    X(Int, stabposx, setStabposx, "stabposx", "", P)                                                         \
    X(Int, stabposy, setStabposy, "stabposy", "", P)                                                         \
    X(Int, stab2posx, setStab2posx, "stab2posx", "", P)                                                      \
    X(Int, stab2posy, setStab2posy, "stab2posy", "", P)                                                      \
    X(Int, stab3posx, setStab3posx, "stab3posx", "", P)                                                      \
    X(Int, stab3posy, setStab3posy, "stab3posy", "", P)                                                      \
    X(Int, letop, setLETop, "letop", "", P)                                                                  \
    X(Int, leleft, setLELeft, "leleft", "", P)                                                               \
    X(Int, lewidth, setLEWidth, "lewidth", "", P)                                                            \
    X(Int, weitDatenleft, setWeitDatenleft, "weitDatenleft", "", P)                                          \
    X(Int, weitDatentop, setWeitDatentop, "weitDatentop", "", P)                                             \
    X(Byte, stab2page, setStab2page, "stab2page", "", P)                                                     \
    X(Byte, LEbtnKlein, setLEbtnKlein, "LEbtnKlein", "", P)                                                  \
    X(Bool, splittervh_rechts, setSplittervh_rechts, "splittervh_rechts", "", P)                             \
    X(Byte, Exportart, setExportart, "Exportart", "Exportart", PA)                                           \
    X(Text, exportdatei, setExportdatei, "exportdatei", "exportdatei", PA)                                   \
    X(Bool, exportqsls_std, setExportqsls_std, "exportqsls_std", "exportqsls_std", PA)                       \
    X(Int, exportletztvon, setExportletztvon, "exportletztvon", "exportletztvon", PA)                        \
    X(Int, exportletztbis, setExportletztbis, "exportletztbis", "exportletztbis", PA)                        \
    X(Text, exportqslsr, setExportqslsr, "exportqslsr", "exportqslsr", PA)                                   \
    X(Text, exportqslsszuY, setExportqslsszuY, "exportqslsszuY", "exportqslsszuY", PA)                       \
    X(Text, exportqslsszuN, setExportqslsszuN, "exportqslsszuN", "exportqslsszuN", PA)                       \
    X(Bool, exportqslcomment, setExportqslcomment, "exportqslcomment", "exportqslcomment", PA)               \
    X(Bool, exportqslcomment2, setExportqslcomment2, "exportqslcomment2", "exportqslcomment2", PA)           \
    X(Bool, exportqslcomment3, setExportqslcomment3, "exportqslcomment3", "exportqslcomment3", PA)           \
    X(Bool, exportqslcomment4, setExportqslcomment4, "exportqslcomment4", "exportqslcomment4", PA)           \
    X(Bool, exportfskrtty, setExportfskrtty, "exportfskrtty", "exportfskrtty", PA)                           \
    X(Bool, exportft4varasubmode, setExportft4varasubmode, "nexportft4varasubmode", "nExportFT4varaSubmode", \
        PA)                                                                                                  \
    X(Bool, exportendzeit, setExportendzeit, "exportendzeit", "exportendzeit", PA)                           \
    X(Bool, exportstationcallsign, setExportStationcallsign, "ExportStationCallsign",                        \
        "exportstationcallsign", PA)                                                                         \
    X(Text, exportstationcallsignzusatz, setExportStationcallsignZusatz, "ExportStationCallsignZusatz",      \
        "exportstationcallsignZusatz", PA)                                                                   \
    X(Byte, exportnach, setExportnach, "exportnach", "exportnach", PA)                                       \
    X(Char, _exportqslnicht, set_exportqslnicht, "_exportqslnicht", "_exportqslnicht", PA)                   \
    X(Text, sexportqslnicht, setSexportqslnicht, "sexportqslnicht", "sexportqslnicht", PA)                   \
    X(Bool, bexportqslnicht, setBexportqslnicht, "bexportqslnicht", "bexportqslnicht", PA)                   \
    X(Char, cexportnormalsent, setcexportnormalsent, "cexportnormalsent", "cexportnormalsent", PA)           \
    X(Text, eqslordner, seteqslordner, "eqslordner", "", PD)                                                 \
    X(Bool, eqslnurneu, setEqslnurneu, "eqslnurneu", "", P)                                                  \
    X(Bool, opfotosnurneu, setopfotosnurneu, "opfotosnurneu", "", P)                                         \
    X(Bool, qslfotosnurneu, setqslfotosnurneu, "qslfotosnurneu", "", P)                                      \
    X(Bool, eqslhintergrundbilder, setEqslhintergrundbilder, "eqslhintergrundbilder", "", P)                 \
    X(Bool, eqslhintergrundimport, setEqslhintergrundimport, "eqslhintergrundimport", "", P)                 \
    X(Bool, OnlineLogbearbeiten, setOnlineLogbearbeiten, "OnlineLogbearbeiten", "", P)                       \
    X(Bool, OnlineLognichtanzeigen, setOnlineLognichtanzeigen, "OnlineLognichtanzeigen", "", P)              \
    X(Bool, OnlineLognurletzte, setOnlineLognurletzte, "nOnlineLognurletzte", "", P)                         \
    X(Bool, lotwwebbrow, setlotwwebbrow, "lotwwebbrow", "", P)                                               \
    X(Text, lotwtqsllocation, setlotwtqsllocation, "lotwtqsllocation", "", P)                                \
    X(Text, lotwtqslpw, setlotwtqslpw, "lotwtqslpw", "", P)                                                  \
    X(Text, statversion, setStatversion, "statversion", "", P)                                               \
    X(Text, QSLLabelPapier, setQSLLabelPapier, "qsllabelpapier", "", P)                                      \
    X(Bool, qsllabeltypEMailPapier, setqsllabeltypEMailPapier, "qsllabeltypEMailPapier", "", P)              \
    X(Text, QSLLabelEMail, setQSLLabelEMail, "qsllabelemail", "", P)                                         \
    X(Text, andereLogVorgabe, setAndereLogVorgabe, "andereLOgVorgabe", "", P)                                \
    X(Bool, abgleichnachimport, setAbgleichnachimport, "abgleichnachimport", "", P)                          \
    X(Int, leletztelfdnr, setleLetztelfdnr, "_leletztelfdnr", "", P)                                         \
    X(Text, letzteletempremarks, setLetzteletempremarks, "letzteletempremarks", "", P)                       \
    X(Byte, Logcheckart, setLogcheckart, "Logcheckart", "", P)                                               \
    X(Bool, LEScaleFelder, setLEScaleFelder, "nLEScaleFelder", "", P)                                        \
    X(Bool, LEScaleListe, setLEScaleListe, "nLEScaleListe", "", P)                                           \
    X(Bool, LEScaleAndere, setLEScaleAndere, "nLEScaleAndere", "", P)                                        \
    X(Bool, LEScaleSpeichern, setLEScaleSpeichern, "LEScaleSpeichern", "", P)                                \
    X(Bool, ExternADIFLogSperren, setExternADIFLogSperren, "ExternADIFLogSperren", "", P)
template <> struct Einst<EinstTyp::Int8>
{
    using Wert = int8_t;
    using Param = int8_t;
    static constexpr bool passt(const RecFeld& f) { return f.typ == eRfInt8 && f.anzahl == 1; }
};
template <> struct Einst<EinstTyp::Double>
{
    using Wert = double;
    using Param = double;
    static constexpr bool passt(const RecFeld& f) { return f.typ == eRfDouble && f.anzahl == 1; }
};

// The settings of an evaluation (record TAuswertung) and of a label layout or template (record
// TRecLabel): value kind, getter, setter, field.
#define MORVATH_AUSWERTUNG_EINSTELLUNGEN(X)                                                                  \
    X(Text, DName, setDName, "DName")                                                                        \
    X(Text, DMName, setDMName, "DMName")                                                                     \
    X(Text, DMStrasse, setDMStrasse, "DMStrasse")                                                            \
    X(Text, DMOrt, setDMOrt, "DMOrt")                                                                        \
    X(Bool, DLinien, setDLinien, "DLinien")                                                                  \
    X(Bool, DSchriftart, setDSchriftart, "DSchriftart")                                                      \
    X(Bool, DGCR, setDGCR, "DGCR")                                                                           \
    X(Byte, DBereich, setDBereich, "DBereich")                                                               \
    X(Int, DBereichVon, setDBereichVon, "DBereichVon")                                                       \
    X(Int, DBereichBis, setDBereichBis, "DBereichBis")                                                       \
    X(Int, RefFilterOrig, setRefFilterOrig, "RefFilterOrig")                                                 \
    X(Int, RefLBProject, setRefLBProject, "RefLBProject")                                                    \
    X(Char, Mark, setMark, "Mark")                                                                           \
    X(Char, Kennz, setKennz, "Kennz")                                                                        \
    X(Char, FilterEig, setFilterEig, "FilterEig")                                                            \
    X(Int, VorauswahlAnzahl, setVorauswahlAnzahl, "VorauswahlAnzahl")                                        \
    X(Int, AuswahlAnzahl, setAuswahlAnzahl, "AuswahlAnzahl")                                                 \
    X(Int, EingereichtAnzahl, setEingereichtAnzahl, "EingereichtAnzahl")                                     \
    X(Int, BestaetigtAnzahl, setBestaetigtAnzahl, "BestaetigtAnzahl")                                        \
    X(Int, GesperrtAnzahl, setGesperrtAnzahl, "GesperrtAnzahl")                                              \
    X(Byte, VorauswahlAktSchluessel, setVorauswahlAktSchluessel, "VorauswahlAktSchluessel")                  \
    X(Byte, AuswahlAktSchluessel, setAuswahlAktSchluessel, "AuswahlAktSchluessel")                           \
    X(Byte, EingereichtAktSchluessel, setEingereichtAktSchluessel, "EingereichtAktSchluessel")               \
    X(Byte, BestaetigtAktSchluessel, setBestaetigtAktSchluessel, "BestaetigtAktSchluessel")                  \
    X(Byte, GesperrtAktSchluessel, setGesperrtAktSchluessel, "GesperrtAktSchluessel")                        \
    X(Bool, checkQSOLE_schnell, setcheckQSOLE_schnell, "checkQSOLE_schnell")                                 \
    X(Bool, checkQSOLE_voll, setcheckQSOLE_voll, "checkQSOLE_voll")                                          \
    X(Byte, Ergebnis, setErgebnis, "ergebnis")

#define MORVATH_LABEL_EINSTELLUNGEN(X)                                                                       \
    X(Text, _Etikette, set_Etikette, "_Etikette")                                                            \
    X(Text, _Karte, set_Karte, "_Karte")                                                                     \
    X(Byte, ausricht, setausricht, "ausricht")                                                               \
    X(Bool, BestaetigungJeder, setBestaetigungJeder, "druckeinzel")                                          \
    X(Bool, BestaetigungErster, setBestaetigungErster, "druckeinzel1")                                       \
    X(Bool, druckorient, setdruckorient, "druckorient")                                                      \
    X(Bool, benutzerformat, setbenutzerformat, "benutzerformat")                                             \
    X(Bool, nqn3kompatibel, setnqn3kompatibel, "nqn3kompatibel")                                             \
    X(Bool, nichtanzeigen, setnichtanzeigen, "nichtanzeigen")                                                \
    X(Bool, einedruckdatei, seteinedruckdatei, "einedruckdatei")                                             \
    X(Int, druckqualitaet, setdruckqualitaet, "druckqualitaet")                                              \
    X(Int, papiergroesse, setpapiergroesse, "papiergroesse")                                                 \
    X(Int, schacht, setschacht, "schacht")                                                                   \
    X(Int, yresolution, setyresolution, "yresolution")                                                       \
    X(Double, vhoehe, setvhoehe, "vhoehe")                                                                   \
    X(Double, vbreite, setvbreite, "vbreite")                                                                \
    X(Byte, EMailTyp, setEMailTyp, "EMailTyp")                                                               \
    X(Byte, EMailBildgroesse, setEMailBildgroesse, "EMailBildgroesse")                                       \
    X(Byte, EMailBildtyp, setEMailBildtyp, "EMailBildtyp")                                                   \
    X(Byte, EMailBildqualitaet, setEMailBildqualitaet, "EMailBildqualitaet")                                 \
    X(Byte, EMailFeld, setEMailFeld, "EMailFeld")                                                            \
    X(Byte, nEMailSpeichern, setnEMailSpeichern, "nEMailSpeichern")                                          \
    X(Byte, nEMailAbfrage, setnEMailAbfrage, "nEMailAbfrage")                                                \
    X(Byte, nEMailDialog, setnEMailDialog, "nEMailDialog")                                                   \
    X(Byte, EMailOrdner, setEMailOrdner, "EMailOrdner")                                                      \
    X(Byte, EMailspeichernkeineMail, setEMailspeichernkeineMail, "emailspeichernkeineMail")                  \
    X(Byte, EMailgroesse, setEMailGroesse, "emailgroesse")                                                   \
    X(Text, EMailBetreff, setEMailBetreff, "EMailBetreff")                                                   \
    X(Int8, VersatzH, SetVersatzH, "VersatzH_neu")                                                           \
    X(Int8, VersatzV, SetVersatzV, "VersatzV_neu")
