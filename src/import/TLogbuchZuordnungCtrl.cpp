#include "import/TLogbuchZuordnungCtrl.h"

#include "import/TLogbuchZuordnungFkt.h"
#include "import/TLogbuchZuordnungForm.h"
#include "logbook/TdbProject.h"
#include "ui/MeldungWinRecs.h"

TLogbuchZuordnungCtrl::TLogbuchZuordnungCtrl(QWidget* owner, TdbProject* p, bool hg)
    : aowner(owner)
    , dbLabel(p)
    , hintergrund(hg)
{
    if (p && p->getLLP())
        bisherLL = *p->getLLP();
}

bool TLogbuchZuordnungCtrl::Execute()
{
    TLogbuchZuordnungForm form(aowner, this);
    const int r = ModalErsatz() ? ModalErsatz()(form) : form.ShowTransparentModal();
    return r == mrOk;
}

QString TLogbuchZuordnungCtrl::GetAltLog() const
{
    return bisherLL.ImportDatei();
}

void TLogbuchZuordnungCtrl::SetzeAktivLog()
{
    if (!dbLabel)
        return;
    dbLabel->setLL(bisherLL);
    dbLabel->Change(eDBChangeStd, QStringLiteral("SetzeAktivLog"));
}

bool TLogbuchZuordnungCtrl::ImportLog_NameVerzBekannt()
{
    return LogbuchZuordnungFkt().ImportLog_NameVerzBekannt(vonMaskedit, dbLabel, OnFortschritt, hintergrund);
}

bool TLogbuchZuordnungCtrl::ImportLog_VerzBekannt()
{
    return LogbuchZuordnungFkt().ImportLog_VerzBekannt(vonMaskedit, dbLabel, OnFortschritt, hintergrund);
}

bool TLogbuchZuordnungCtrl::ImportLog_ProgrammBekannt()
{
    return LogbuchZuordnungFkt().ImportLog_ProgrammBekannt(vonMaskedit, dbLabel, OnFortschritt, hintergrund);
}

bool TLogbuchZuordnungCtrl::AuswahlDKLog()
{
    return LogbuchZuordnungFkt().AuswahlDKLog(dbLabel);
}

std::function<int(TLogbuchZuordnungForm&)>& TLogbuchZuordnungCtrl::ModalErsatz()
{
    static std::function<int(TLogbuchZuordnungForm&)> f;
    return f;
}
