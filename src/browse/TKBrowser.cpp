#include "browse/TKBrowser.h"

#include "base/ToStrings.h"
#include "browse/EConstructorInvalid.h"
#include "db/TdbTreiber.h"

#include <algorithm>
#include <cstring>

TKBrowser::TKBrowser(TdbTreiber* Drv, uint16_t NumberOfEltsPerRow, uint16_t NumberOfDSRows, uint16_t AKeyNr,
    const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat)
    : UsedDriver(Drv)
{
    if (Drv && Drv->IsamTreiber) {
        IFDriver* d = Drv->IsamTreiber;
        if (d->FileIsClosedPrim() && !isamRuf([&] { d->IFDOpenFile(); }))
            throw EConstructorInvalid(QStringLiteral("Datenbank kann nicht geöffnet werden!"));
        UseReadLock = d->IsNet();
    }
    AllocNrOfEltsPerRow = NumberOfEltsPerRow;
    AllocNrOfDSRows = std::clamp<uint16_t>(NumberOfDSRows, 1, MaxRows);
    EmptyBrowScreen(1, true);
    DefNrOfDSRows = std::min<uint16_t>(20, AllocNrOfDSRows);
    KeyNr = AKeyNr;
    LowKey_ = LKey_;
    HighKey_ = HKey_;
    SaveStatus = SaveStat;
    FNrOfDSRows = AllocNrOfDSRows;
    NrOfEltsPerRow = AllocNrOfEltsPerRow;
    FCurDSRow = 1;
}

void TKBrowser::EmptyBrowScreen(uint16_t Start, bool EmptyRow)
{
    for (int i = std::max<int>(Start, 1); i <= AllocNrOfDSRows; ++i) {
        if (EmptyRow)
            BSA[size_t(i)].ClearRowText();
        BSA[size_t(i)].ClearRowKey();
    }
}

uint16_t TKBrowser::FirstDSRow() const
{
    for (uint16_t i = 1; i <= FNrOfDSRows; ++i)
        if (BSA[i].Ref != 0)
            return i;
    return uint16_t(FNrOfDSRows + 1);
}

uint16_t TKBrowser::LastDSRow() const
{
    for (uint16_t i = FNrOfDSRows; i >= 1; --i)
        if (BSA[i].Ref != 0)
            return i;
    return 0;
}

void TKBrowser::AdjustNrOfDSRows(uint16_t& NOR) const
{
    if (NOR == 0 || NOR > AllocNrOfDSRows)
        NOR = AllocNrOfDSRows;
}

void TKBrowser::SetNrOfDSRows(uint16_t NewValue)
{
    AdjustNrOfDSRows(NewValue);
    FNrOfDSRows = NewValue;
}

void TKBrowser::ClampDSRow(uint16_t& Row, bool CheckLast) const
{
    if (Row == 0) {
        Row = 1;
        return;
    }
    if (CheckLast) {
        const uint16_t l = LastDSRow();
        if (Row > l)
            Row = l == 0 ? 1 : l;
    }
    if (Row > FNrOfDSRows)
        Row = FNrOfDSRows;
}

void TKBrowser::SetCurDSRow(uint16_t NewValue)
{
    ClampDSRow(NewValue, true);
    FCurDSRow = NewValue;
}

QByteArray TKBrowser::GetCurrentKeyStr() const
{
    if (FCurDSRow == 0 || FCurDSRow > LastDSRow())
        return QByteArray();
    return BSA[FCurDSRow].IKS;
}

int32_t TKBrowser::GetCurrentDatRef_() const
{
    if (FCurDSRow == 0 || FCurDSRow > LastDSRow())
        return 0;
    return BSA[FCurDSRow].Ref;
}

bool TKBrowser::istSQLite() const
{
    return UsedDriver && UsedDriver->SqLiteTreiber;
}

bool TKBrowser::KeyInRange(const QByteArray& Key) const
{
    auto bytes = [](const TKeyStr& k) {
        return QByteArray(
            reinterpret_cast<const char*>(k.s), std::clamp<int>(k.laenge, 0, RowRec::KeyLaenge));
    };
    QByteArray L = bytes(LowKey_);
    const QByteArray H = bytes(HighKey_);
    QByteArray K = Key;
    // A compound SQLite key compares with the low key only up to its first part.
    if (istSQLite() && K.contains(',')) {
        if (L.contains(','))
            L = L.left(L.indexOf(','));
        K = K.left(K.indexOf(','));
        K = K.leftJustified(L.size(), ' ', true);
    }
    auto vergleich = [](const QByteArray& a, const QByteArray& b) {
        const int n = int(std::min(a.size(), b.size()));
        const int c = std::memcmp(a.constData(), b.constData(), size_t(n));
        return c != 0 ? c : int(a.size()) - int(b.size());
    };
    return vergleich(K.left(L.size()), L) >= 0 && vergleich(K.left(H.size()), H) <= 0;
}

bool TKBrowser::BREngineIdle()
{
    return !IFDFunctionActive();
}
