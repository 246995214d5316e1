#include "app/container/IKartenfenster.h"
#include "app/container/ContainerHooks.h"
#include "photos/TdbFoto.h"

IKartenfenster::IKartenfenster() = default;
IKartenfenster::~IKartenfenster() = default;

QPoint IKartenfenster::GetLandinfoXYEnd(int breite, int hoehe, bool landgrenzen, int abstand)
{
    const auto& h = ContainerHooks::hooks().GetLandinfoXYEnd;
    return h ? h(breite, hoehe, landgrenzen, abstand) : QPoint();
}

void IKartenfenster::setDBFPrefixListe(std::unique_ptr<TdbFoto> f)
{
    m_fotos = std::move(f);
}
