#include "Legende.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace {

// Walks the caption and hands each piece over: a shown "&", a shortcut letter, or a plain
// character.
template <class Sortie> QString Traduire(const QString& Legende, Sortie sortie)
{
    QString texte;
    texte.reserve(Legende.size());
    for (qsizetype i = 0; i < Legende.size(); ++i) {
        const QChar c = Legende.at(i);
        const QChar suivant = i + 1 < Legende.size() ? Legende.at(i + 1) : QChar();
        if (c != QLatin1Char('&')) {
            texte += c;
        } else if (suivant == QLatin1Char('&')) {
            sortie(texte, true);
            ++i;
        } else if (suivant.isLetter()) {
            sortie(texte, false);
        } else {
            sortie(texte, true);
        }
    }
    return texte;
}

} // namespace

QString LegendeQt(const QString& Legende)
{
    return Traduire(Legende, [](QString& texte, bool esperluette) { texte += esperluette ? QStringLiteral("&&") : QStringLiteral("&"); });
}

QString LegendeAffichee(const QString& Legende)
{
    return Traduire(Legende, [](QString& texte, bool esperluette) {
        if (esperluette)
            texte += QLatin1Char('&');
    });
}

void DefinirLegende(QObject* Controle, const QString& Legende)
{
    if (auto* bouton = qobject_cast<QAbstractButton*>(Controle))
        bouton->setText(LegendeQt(Legende));
    else if (auto* groupe = qobject_cast<QGroupBox*>(Controle))
        groupe->setTitle(LegendeQt(Legende));
    else if (auto* menu = qobject_cast<QMenu*>(Controle))
        menu->setTitle(LegendeQt(Legende));
    else if (auto* action = qobject_cast<QAction*>(Controle))
        action->setText(LegendeQt(Legende));
    else if (auto* libelle = qobject_cast<QLabel*>(Controle))
        libelle->setText(libelle->buddy() != nullptr ? LegendeQt(Legende) : LegendeAffichee(Legende));
    else if (auto* fenetre = qobject_cast<QWidget*>(Controle))
        fenetre->setWindowTitle(LegendeAffichee(Legende));
}
