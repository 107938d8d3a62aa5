/*
 * Builds the selection window of the statistics from one book's texts and drives its printing.
 * RemplirPostes and RemplirTiers load the two boxes with a code behind each row, and PosteChoisi
 * and TiersChoisi give that code back for the statement. The button and Enter both lead to
 * Imprimer, which gathers, asks whether there is something to print, then prints; a stage that
 * fails stops the ones after it.
 */
#include "FSelectionStatistiques.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Tous = QStringLiteral("Tous");

} // namespace

TFrmSelectionStatistiques::TFrmSelectionStatistiques(const TLibelles& Libelles, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(Libelles.Nom));
    setWindowTitle(QString::fromUtf8(Libelles.Titre));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    LblTitre = Nomme<QLabel>(this, "LblTitre");
    LblTitre->setText(QString::fromUtf8(Libelles.Texte));
    LblTitre->setAlignment(Qt::AlignCenter);
    CbPoste = Nomme<QComboBox>(this, Libelles.NomPoste);
    CbPoste->setToolTip(QString::fromUtf8(Libelles.BullePoste));
    CbTiers = Nomme<QComboBox>(this, Libelles.NomTiers);
    CbssTot = Nomme<QCheckBox>(this, "CbssTot");
    CbssTot->setText(QStringLiteral("Sous-total par exercice"));
    BtnOui
        = BoutonVerre(this, QStringLiteral("BtnOui"), QStringLiteral("Imprimer"), RougeRepos, RougeSurvol, QString::fromUtf8(Libelles.BulleImprimer));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnOui, &QPushButton::clicked, this, [this] { Imprimer(); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* champs = new QFormLayout;
    champs->addRow(QString::fromUtf8(Libelles.LegendePoste), CbPoste);
    champs->addRow(QString::fromUtf8(Libelles.LegendeTiers), CbTiers);
    champs->addRow(QString(), CbssTot);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOui);
    boutons->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblTitre);
    page->addLayout(champs);
    page->addLayout(boutons);
    CbTiers->setMinimumWidth(380);
}

namespace {

void Remplir(QComboBox* Boite, TSQuery& Requete, const QString& Libelle, const QString& Code)
{
    Boite->clear();
    // The empty code is how "Tous" reaches the statement as no restriction. This row also gives
    // the box a selection when the query returns nothing.
    Boite->addItem(Tous, QString());
    // Closed first so that Open reads the records afresh even if the caller left the query open.
    Requete.Close();
    Requete.Open();
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        Boite->addItem(Requete.FieldByName(Libelle).AsString(), Requete.FieldByName(Code).AsString());
    Requete.Close();
    Boite->setCurrentIndex(0);
}

} // namespace

void TFrmSelectionStatistiques::RemplirPostes(TSQuery& Types, const QString& Code)
{
    // The code column serves twice, as the text shown and as the data kept.
    Remplir(CbPoste, Types, Code, Code);
}

void TFrmSelectionStatistiques::RemplirTiers(TSQuery& Tiers, const QString& Libelle, const QString& Code)
{
    Remplir(CbTiers, Tiers, Libelle, Code);
}

QString TFrmSelectionStatistiques::PosteChoisi() const
{
    // An empty box has no current data, which also converts to an empty string, the same answer as
    // "Tous".
    return CbPoste->currentData().toString();
}

QString TFrmSelectionStatistiques::TiersChoisi() const
{
    return CbTiers->currentData().toString();
}

QString TFrmSelectionStatistiques::LibellePoste() const
{
    // Takes the text shown, not the code: without a restriction the layout prints ": Tous".
    return QStringLiteral(": ") + CbPoste->currentText();
}

QString TFrmSelectionStatistiques::LibelleTiers() const
{
    return QStringLiteral(": ") + CbTiers->currentText();
}

void TFrmSelectionStatistiques::Imprimer()
{
    bool rassemble = false;
    {
        // The block ends the hourglass before Imprimable or Editer can put a message or a question
        // on the screen.
        const TSablier sablier;
        rassemble = ExecuterCommande([this] { Rassembler(); });
    }
    // Imprimable judges what Rassembler gathered, so it is asked only once that has succeeded. The
    // sub-total box is read here, at printing time.
    if (rassemble && Imprimable())
        ExecuterCommande([this] { Editer(CbssTot->isChecked()); });
}

void TFrmSelectionStatistiques::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    CbPoste->setFocus(Qt::OtherFocusReason);
}

void TFrmSelectionStatistiques::keyPressEvent(QKeyEvent* event)
{
    // Enter prints wherever the focus is; Escape closes through the dialog's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Imprimer();
        // Without this return QDialog would handle Enter too and could click a default button.
        return;
    }
    QDialog::keyPressEvent(event);
}
