#include "FGrilleCA12.h"

#include "FieldBinder.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>

#include <optional>

TMontantCA12::TMontantCA12(const QString& Champ_, QWidget* parent)
    : QLabel(parent)
    , Champ(Champ_)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
}

void TMontantCA12::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT Clique(Champ);
}

QString NomSaisieCA12(const QString& Champ)
{
    // The form's own spelling of the edit of box 09's tax.
    if (Champ == QStringLiteral("CASE_09T"))
        return QStringLiteral("EdCAse09T");
    return Champ.startsWith(QStringLiteral("CASE_")) ? QStringLiteral("EdCase") + Champ.mid(5) : QStringLiteral("Ed") + Champ;
}

TGrilleCA12 GrilleCA12(QWidget* Parent, TFieldBinder& Binder, const TOptionsGrilleCA12& Options)
{
    auto* zone = new QScrollArea(Parent);
    zone->setWidgetResizable(true);
    auto* contenu = new QWidget(zone);
    auto* grille = new QGridLayout(contenu);
    TGrilleCA12 resultat{zone, grille, {}};
    int rang = 0;
    const auto titres = [&](const QString& Base, const QString& Taxe) {
        grille->addWidget(new QLabel(Base, contenu), rang, 1);
        grille->addWidget(new QLabel(Taxe, contenu), rang++, 2);
    };
    titres(QStringLiteral("Base HT"), QStringLiteral("Taxe due"));
    std::optional<TSectionCA12> section;
    for (const TLigneCA12& ligne : LignesCA12()) {
        if (Options.Montree && !Options.Montree(ligne))
            continue;
        if (section != ligne.Section) {
            section = ligne.Section;
            if (!TitreSection(ligne.Section).isEmpty())
                grille->addWidget(new QLabel(QStringLiteral("<b>") + TitreSection(ligne.Section) + QStringLiteral("</b>"), contenu), rang++, 0, 1, 3);
            if (ligne.Section == TSectionCA12::Assimilees)
                titres(QStringLiteral("Base impos."), QStringLiteral("Taxe brute"));
        }
        auto* libelle = new QLabel(ligne.Libelle + QStringLiteral(" ....................."), contenu);
        libelle->setWordWrap(true);
        grille->addWidget(libelle, rang, 0);
        for (int i = 0; i < ligne.Champs.size(); ++i) {
            const QString champ = Options.Champ ? Options.Champ(ligne, ligne.Champs.at(i)) : ligne.Champs.at(i);
            if (champ.isEmpty())
                continue;
            QWidget* controle = nullptr;
            if (Options.Saisissable && Options.Saisissable(champ)) {
                auto* saisie = new QLineEdit(contenu);
                saisie->setAlignment(Qt::AlignRight);
                saisie->setObjectName(NomSaisieCA12(champ));
                Binder.Bind(saisie, champ);
                controle = saisie;
            } else {
                auto* montant = new TMontantCA12(champ, contenu);
                montant->setObjectName(QStringLiteral("Lbl") + NomSaisieCA12(champ).mid(2));
                Binder.Bind(montant, champ);
                controle = montant;
            }
            grille->addWidget(controle, rang, 1 + i);
            resultat.Positions.emplace(champ, std::make_pair(rang, 1 + i));
            if (Options.Creee)
                Options.Creee(champ, controle);
        }
        ++rang;
    }
    grille->setColumnStretch(0, 1);
    zone->setWidget(contenu);
    return resultat;
}

TTitresCA12 TitresCA12(QWidget* Parent, QWidget* DateDeclaration)
{
    auto* titres = new QGridLayout;
    titres->addWidget(new QLabel(QStringLiteral("Déclaration de TVA"), Parent), 0, 0);
    titres->addWidget(new QLabel(QStringLiteral("CA12"), Parent), 0, 1);
    titres->addWidget(new QLabel(QStringLiteral("Régime de TVA :"), Parent), 1, 0);
    auto* regime = new QLabel(Parent);
    regime->setObjectName(QStringLiteral("LblRegimeTVA"));
    titres->addWidget(regime, 1, 1);
    titres->addWidget(new QLabel(QStringLiteral("Date de déclaration :"), Parent), 2, 0);
    titres->addWidget(DateDeclaration, 2, 1);
    auto* entreprise = new QLabel(Parent);
    entreprise->setObjectName(QStringLiteral("LblEntreprise"));
    titres->addWidget(entreprise, 3, 0, 1, 2);
    return {titres, regime, entreprise};
}
