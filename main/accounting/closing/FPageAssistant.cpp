/*
 * Builds the frame common to the wizard pages and runs two of them in sequence. The constructor
 * lays out the heading, an empty Corps and the buttons; a derived constructor then fills Corps,
 * with Texte and Avertissement for its texts. The derived Suivant does the page's work and ends it
 * with accept(). DeroulerAssistant reads the results to move forward, go back or stop.
 */
#include "FPageAssistant.h"

#include "BoutonVerre.h"
#include "HtmlLabel.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TPageAssistant::TPageAssistant(const QString& Nom, const QString& Titre, const QString& Entete, bool AvecPrecedent, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    auto* colonne = new QVBoxLayout(this);
    LblTitre = new HtmlLabel(this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->SetHtml(Entete);
    colonne->addWidget(LblTitre);
    Corps = new QVBoxLayout;
    colonne->addLayout(Corps);
    colonne->addStretch();

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    if (AvecPrecedent) {
        BtnPrecedent = BoutonVerre(this, QStringLiteral("BtnPrecedent"), QStringLiteral("Précédent"), GrisRepos, GrisSurvol);
        // 2 differs from QDialog's Rejected (0) and Accepted (1), so DeroulerAssistant can tell
        // going back from closing.
        connect(BtnPrecedent, &QPushButton::clicked, this, [this] { done(RetourPrecedent); });
        boutons->addWidget(BtnPrecedent);
    }
    BtnSuivant = BoutonVerre(this, QStringLiteral("BtnSuivant"), QStringLiteral("Suivant"), RougeRepos, RougeSurvol);
    // Suivant is pure virtual here; it is called at the click, once the derived page is built.
    connect(BtnSuivant, &QPushButton::clicked, this, [this] { Suivant(); });
    boutons->addWidget(BtnSuivant);
    colonne->addLayout(boutons);
    // Enter presses no button by itself: a page that answers it says so.
    for (QPushButton* bouton : findChildren<QPushButton*>())
        bouton->setAutoDefault(false);
    setMinimumWidth(560);
}

HtmlLabel* TPageAssistant::Texte(const QString& Nom, const QString& Html)
{
    auto* texte = new HtmlLabel(this);
    texte->setObjectName(Nom);
    texte->setWordWrap(true);
    if (!Html.isEmpty())
        texte->SetHtml(Html);
    Corps->addWidget(texte);
    return texte;
}

void TPageAssistant::Avertissement(const QString& Html)
{
    Texte(QStringLiteral("LblAvertissement"), QStringLiteral("<FONT color=\"#3C3C3C\"><FONT size=\"10\"><B>%1</B></FONT></FONT>").arg(Html));
}

bool DeroulerAssistant(QDialog& Page1, QDialog& Page2)
{
    // The same two objects are shown again on each turn, so page 1 comes back with its input.
    // Accepting page 1, then "Précédent" (2), shows page 1 again; closing it there returns false.
    for (;;) {
        if (Page1.exec() != QDialog::Accepted)
            return false;
        const int fin = Page2.exec();
        if (fin != TPageAssistant::RetourPrecedent)
            return fin == QDialog::Accepted;
    }
}

QString TextePeriode(const QDate& Debut, const QDate& Fin)
{
    return Debut.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" au ") + Fin.toString(QStringLiteral("dd/MM/yyyy"));
}
