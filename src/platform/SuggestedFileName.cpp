#include "platform/SuggestedFileName.h"

#include <QRegularExpression>

namespace orv {

namespace {

// Room left in a name of 255 bytes for an extension and a copy number the dialog may add.
constexpr int MaxBytes = 200;

bool refused(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c);
}

bool deviceName(const QString& name)
{
    static const QRegularExpression devices(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return devices.match(name).hasMatch();
}

QString withoutTrailingDotsAndBlanks(QString name)
{
    while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))) name.chop(1);
    return name;
}

} // namespace

QString suggestedFileName(const QString& caption)
{
    QString name;
    for (QChar c : caption) name += refused(c) ? QChar(' ') : c;
    name = name.simplified();
    // Shortened by whole characters: a pair of surrogates stays together.
    while (name.toUtf8().size() > MaxBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    }
    name = withoutTrailingDotsAndBlanks(name);
    // "CON.txt" names the device as "CON" does.
    if (deviceName(name.section(QLatin1Char('.'), 0, 0))) name.prepend(QLatin1Char('_'));
    return name.isEmpty() ? QStringLiteral("Orvanta") : name;
}

} // namespace orv
