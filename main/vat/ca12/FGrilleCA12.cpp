/*
 * Builds the scrolling form by walking LignesCA12() once from top to bottom, with one running row
 * number shared by titles and boxes. Each field of a shown row becomes an edit or a clickable
 * amount, gets an object name derived from the field, is bound through the Binder and has its
 * position recorded. The options are asked in turn what to show, what to bind and what may be
 * typed; with none set, all rows appear as amounts under their own fields. The title block is
 * built separately and left for the caller to place and fill.
 */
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
    // The signal leaves on the press, not on the release, and only after the label's own handling.
    if (event->button() == Qt::LeftButton)
        Q_EMIT Clique(Champ);
}

// CASE_5AT gives EdCase5AT, because mid(5) drops "CASE_", while DM_D has no such prefix and gives
// EdDM_D. GrilleCA12 derives the names of amounts from this result too, so a change here renames
// both kinds of control.
QString NomSaisieCA12(const QString& Champ)
{
    // The form's own spelling of the edit of box 09's tax.
    if (Champ == QStringLiteral("CASE_09T"))
        return QStringLiteral("EdCAse09T");
    return Champ.startsWith(QStringLiteral("CASE_")) ? QStringLiteral("EdCase") + Champ.mid(5) : QStringLiteral("Ed") + Champ;
}

namespace {

// The titles over the amount columns of a line, first column first; none of its own for another
// tax shown as one amount, which stands in the gross tax's column.
QStringList TitresColonnes(const TLigneCA12& Ligne)
{
    switch (Ligne.Section) {
    case TSectionCA12::Operations:
        return {QStringLiteral("Base HT"), QStringLiteral("Taxe due")};
    case TSectionCA12::Deductible:
        return {QStringLiteral("Taxe déductible")};
    case TSectionCA12::Assimilees:
        if (Ligne.Colonne.isEmpty())
            return {};
        return {Ligne.Colonne, QStringLiteral("Taxe brute")};
    case TSectionCA12::Nette:
    case TSectionCA12::Recapitulatif:
    case TSectionCA12::Remboursement:
        break;
    }
    return {QStringLiteral("Montant")};
}

} // namespace

TGrilleCA12 GrilleCA12(QWidget* Parent, TFieldBinder& Binder, const TOptionsGrilleCA12& Options)
{
    auto* zone = new QScrollArea(Parent);
    zone->setWidgetResizable(true);
    auto* contenu = new QWidget(zone);
    auto* grille = new QGridLayout(contenu);
    TGrilleCA12 resultat{zone, grille, {}};
    int rang = 0;
    // The titles over the amount columns, repeated wherever they change.
    QStringList enTete;
    const auto titres = [&](const QStringList& Titres) {
        // Row 36 prints "Base impos." and "Taxe brute"; row 37 has no titles and leaves them
        // standing, so row 39, with the same pair, prints nothing more.
        if (Titres.isEmpty() || Titres == enTete)
            return;
        enTete = Titres;
        for (int i = 0; i < Titres.size(); ++i)
            grille->addWidget(new QLabel(Titres.at(i), contenu), rang, 1 + i);
        ++rang;
    };
    // A title across the page, under which the column titles come again.
    const auto intertitre = [&](const QString& Texte) {
        auto* titre = new QLabel(QStringLiteral("<b>") + Texte + QStringLiteral("</b>"), contenu);
        titre->setWordWrap(true);
        grille->addWidget(titre, rang++, 0, 1, 3);
        enTete.clear();
    };
    // Starts empty so that the first row shown counts as a change of section.
    std::optional<TSectionCA12> section;
    for (const TLigneCA12& ligne : LignesCA12()) {
        // Hidden rows are dropped before the section test, so a section with no row shown gets no
        // title either.
        if (Options.Montree && !Options.Montree(ligne))
            continue;
        if (section != ligne.Section) {
            section = ligne.Section;
            if (!TitreSection(ligne.Section).isEmpty())
                intertitre(TitreSection(ligne.Section));
        }
        if (!ligne.Rubrique.isEmpty())
            intertitre(ligne.Rubrique);
        titres(TitresColonnes(ligne));
        // A tax with a single amount skips column 1: CASE_37 lands in column 2, under the same
        // title as CASE_36T.
        const int premiere = ligne.Section == TSectionCA12::Assimilees && ligne.Colonne.isEmpty() ? 2 : 1;
        auto* libelle = new QLabel(ligne.Libelle + QStringLiteral(" ....................."), contenu);
        libelle->setWordWrap(true);
        grille->addWidget(libelle, rang, 0);
        for (int i = 0; i < ligne.Champs.size(); ++i) {
            const QString champ = Options.Champ ? Options.Champ(ligne, ligne.Champs.at(i)) : ligne.Champs.at(i);
            // The cell stays blank but i still advances, so a second amount keeps its own column.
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
                // The leading "Ed" is cut off, so the amount of CASE_16 is named LblCase16.
                montant->setObjectName(QStringLiteral("Lbl") + NomSaisieCA12(champ).mid(2));
                Binder.Bind(montant, champ);
                controle = montant;
            }
            grille->addWidget(controle, rang, premiere + i);
            // The key is the field actually bound, not the row's own; emplace keeps the first
            // position if a field comes twice.
            resultat.Positions.emplace(champ, std::make_pair(rang, premiere + i));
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
    // The layout has no parent yet: the caller has to install it, and sets the texts of the two
    // labels returned empty.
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
