#include "web/browser/TWebbrowSkript.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Shared helpers of every form script: the form's elements and its submit, taken from the
// prototypes; a status 1 (no form on the page) or 2 (no such form), else the form.
const char* const kFormHilfe = R"JS(
var P = HTMLFormElement.prototype;
var elemente = function(fm) { return Object.getOwnPropertyDescriptor(P, 'elements').get.call(fm); };
var sende = function(fm) { P.submit.call(fm); };
var form = function(f) {
  if (document.forms.length === 0) return 1;
  var fm = document.forms[f];
  return fm ? fm : 2;
};
)JS";

QString mitHilfe(const char* rumpf)
{
    return QStringLiteral("function(f, n, a, b) {") + QLatin1String(kFormHilfe) + QLatin1String(rumpf)
        + QStringLiteral("}");
}

} // namespace

QString TWebbrowSkript::Aufruf(const QString& fn, const QVariantList& argumente)
{
    const QByteArray json
        = QJsonDocument(QJsonArray::fromVariantList(argumente)).toJson(QJsonDocument::Compact);
    return QStringLiteral("(") + fn + QStringLiteral(").apply(null, ") + QString::fromUtf8(json)
        + QStringLiteral(");");
}

QString TWebbrowSkript::AnzForms()
{
    return QStringLiteral("document.forms.length;");
}

QString TWebbrowSkript::FindeElement(int FormNr, const QString& ElementName)
{
    static const QString fn = mitHilfe(R"JS(
var fm = form(f);
if (typeof fm === 'number') return false;
var el = elemente(fm);
for (var k = 0; k < el.length; k++)
  if (el[k].name === n) return true;
return false;
)JS");
    return Aufruf(fn, { FormNr, ElementName });
}

QString TWebbrowSkript::SetElementText(
    int FormNr, const QString& ElementName, const QString& aText, bool direkt, bool mittest)
{
    // A by-name lookup without the test would fail on a missing element; it answers 3 as well.
    static const QString fn = mitHilfe(R"JS(
var text = a[0], direkt = a[1];
var fm = form(f);
if (typeof fm === 'number') return fm;
var el = elemente(fm);
if (direkt) {
  var e = el.namedItem(n.substring(0, 255));
  if (!e) return 3;
  e.value = text;
  return 0;
}
for (var k = 0; k < el.length; k++)
  if (el[k].name === n) { el[k].value = text; return 0; }
return 3;
)JS");
    Q_UNUSED(mittest);
    return Aufruf(fn, { FormNr, ElementName, QVariantList { aText, direkt } });
}

QString TWebbrowSkript::ClickElement(int FormNr, const QString& ElementName, bool mitTest, bool forceclick)
{
    static const QString fn = mitHilfe(R"JS(
var mitTest = a, force = b;
var fm = form(f);
if (typeof fm === 'number') return fm;
var el = elemente(fm);
if (mitTest) {
  for (var k = 0; k < el.length; k++) {
    var e = el[k];
    if (e.value === n || e.type === 'submit') {
      if (e.type === 'submit' && !force) sende(fm); else e.click();
      return 0;
    }
  }
  return 3;
}
var x = el.namedItem(n.substring(0, 255));
if (!x) sende(fm); else if (typeof x.click === 'function') x.click(); else x[0].click();
return 0;
)JS");
    return Aufruf(fn, { FormNr, ElementName, mitTest, forceclick });
}

QString TWebbrowSkript::DeaktiviereScript(const QString& src)
{
    static const QString fn = QStringLiteral(R"JS(function(src) {
var s = document.getElementsByTagName('script');
var ok = false;
for (var i = 0; i < s.length; i++) {
  var e = s[i];
  if (!e || !e.hasAttribute('src')) continue;
  if (e.getAttribute('src') !== src && src !== 'alle') continue;
  e.setAttribute('src', '');
  ok = true;
}
return ok;
})JS");
    return Aufruf(fn, { src });
}
