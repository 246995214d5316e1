#include "map/TKarteGrundbild.h"

#include <cstring>

bool TKarteGrundbild::nimm(const Schluessel& s, QImage& bild, TKartePinsel& pinsel) const
{
    if (!m_gueltig || !(s == m_schluessel) || bild.size() != m_bild.size() || bild.format() != m_bild.format()
        || bild.bytesPerLine() != m_bild.bytesPerLine())
        return false;
    // The painter is open on bild: its pixels are written in place, never through a detaching
    // assignment.
    std::memcpy(bild.bits(), m_bild.constBits(), size_t(m_bild.sizeInBytes()));
    pinsel.setzeZustand(m_pinsel);
    return true;
}

void TKarteGrundbild::merke(const Schluessel& s, const QImage& bild, const TKartePinsel& pinsel)
{
    if (m_bild.size() == bild.size() && m_bild.format() == bild.format()
        && m_bild.bytesPerLine() == bild.bytesPerLine() && m_bild.isDetached())
        std::memcpy(m_bild.bits(), bild.constBits(), size_t(bild.sizeInBytes()));
    else
        m_bild = bild.copy();
    m_schluessel = s;
    m_pinsel = pinsel.zustand();
    m_gueltig = !m_bild.isNull();
    m_geglaettetGueltig = false;
    m_geglaettetPlatz = false;
}

void TKarteGrundbild::vergiss()
{
    m_bild = QImage();
    m_gueltig = false;
    m_geglaettet = QImage();
    m_geglaettetGueltig = false;
    m_geglaettetPlatz = false;
}

namespace {

bool gleicheForm(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine();
}

} // namespace

bool TKarteGrundbild::nimmGeglaettet(const Schluessel& s, double zoomGrenze, QImage& bild) const
{
    if (!m_gueltig || !m_geglaettetGueltig || !(s == m_schluessel) || zoomGrenze != m_zoomGrenze
        || !gleicheForm(bild, m_geglaettet))
        return false;
    std::memcpy(bild.bits(), m_geglaettet.constBits(), size_t(m_geglaettet.sizeInBytes()));
    return true;
}

void TKarteGrundbild::merkeGeglaettet(const Schluessel& s, double zoomGrenze, const QImage& bild)
{
    if (!m_gueltig || !(s == m_schluessel)) {
        m_geglaettetGueltig = false;
        return;
    }
    if (gleicheForm(bild, m_geglaettet) && m_geglaettet.isDetached())
        std::memcpy(m_geglaettet.bits(), bild.constBits(), size_t(bild.sizeInBytes()));
    else
        m_geglaettet = bild.copy();
    m_zoomGrenze = zoomGrenze;
    m_geglaettetGueltig = !m_geglaettet.isNull();
}

uchar* TKarteGrundbild::geglaettetPlatz(const Schluessel& s, const QImage& form)
{
    m_geglaettetGueltig = false;
    if (!m_gueltig || !(s == m_schluessel) || form.isNull())
        return nullptr;
    if (!gleicheForm(form, m_geglaettet) || !m_geglaettet.isDetached())
        m_geglaettet = QImage(form.size(), form.format());
    if (m_geglaettet.isNull() || m_geglaettet.bytesPerLine() != form.bytesPerLine())
        return nullptr;
    m_geglaettetPlatz = true;
    return m_geglaettet.bits();
}

void TKarteGrundbild::geglaettetFertig(double zoomGrenze)
{
    m_zoomGrenze = zoomGrenze;
    m_geglaettetGueltig = m_geglaettetPlatz && m_gueltig;
    m_geglaettetPlatz = false;
}
