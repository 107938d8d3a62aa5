/*
 * Shows the member companies in a list that narrows as the user types in three search fields, and
 * returns the row chosen. The constructor keeps the SQL template; showEvent empties the fields and
 * restores the full list, and Filtrer rebuilds the query from the three texts on each change.
 * SelectAdherent runs the dialog and reads the current row.
 */
#include "FSelAdherent.h"

#include "ConditionsRecherche.h"
#include "ControlesParNom.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>

TFrmSelAdherent::TFrmSelAdherent(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelAdherent"), QStringLiteral("Sélection de l'entreprise adhérente"),
        QStringLiteral("Select * From COOP_ENTREPRISE %1 Order By NUM_ADHERENT"),
        {
            {QStringLiteral("NUM_ADHERENT"), QStringLiteral("N° adhérent"), 90, ftInteger},
            {QStringLiteral("ENTREPRISE"), QStringLiteral("Entreprise"), 300, ftString, 100},
            {QStringLiteral("SIRET"), QStringLiteral("SIRET"), 130, ftString, 14},
        },
        parent)
{
    resize(600, 420);
    // Keeps the statement with its %1 still in place, so that each search starts from the template
    // and not from the text the previous one left in QrSelect.
    modele_ = QrSelect->SQLText();
    EdNumAdherent = ChampRecherche(this, "EdNumAdherent", QStringLiteral("Rechercher par numéro d'adhérent"));
    EdRechEntreprise = ChampRecherche(this, "EdRechEntreprise", QStringLiteral("Rechercher par entreprise"));
    EdRechSIRET = ChampRecherche(this, "EdRechSIRET", QStringLiteral("Rechercher par SIRET"));
    auto* recherche = new QHBoxLayout;
    recherche->addWidget(EdNumAdherent, 1);
    recherche->addWidget(EdRechEntreprise, 3);
    recherche->addWidget(EdRechSIRET, 2);
    Disposition->insertLayout(0, recherche);
    for (QLineEdit* edit : {EdNumAdherent, EdRechEntreprise, EdRechSIRET})
        connect(edit, &QLineEdit::textChanged, this, &TFrmSelAdherent::Filtrer);
}

void TFrmSelAdherent::showEvent(QShowEvent* event)
{
    for (QLineEdit* edit : {EdNumAdherent, EdRechEntreprise, EdRechSIRET}) {
        // Without the blocker, clearing a filled field would emit textChanged and run Filtrer, up
        // to three times before the list is shown.
        const QSignalBlocker bloque(edit);
        edit->clear();
    }
    // No condition is added, which restores the full list; this precedes the base handler so that
    // it works on the reset query.
    TConditionsRecherche().Preparer(*QrSelect, modele_);
    TFrmListeSelection::showEvent(event);
}

void TFrmSelAdherent::Filtrer()
{
    TConditionsRecherche conditions;
    // The number is an integer column, so it is cast to text to be compared with what was typed.
    // Eleven characters hold any 32-bit value, sign included: -2147483648 takes exactly 11.
    conditions.Contient(QStringLiteral("Cast(NUM_ADHERENT As VarChar(11))"), QStringLiteral("NUM"), EdNumAdherent->text());
    conditions.Contient(QStringLiteral("ENTREPRISE"), QStringLiteral("ENTREPRISE"), EdRechEntreprise->text());
    conditions.Contient(QStringLiteral("SIRET"), QStringLiteral("SIRET"), EdRechSIRET->text());
    conditions.Preparer(*QrSelect, modele_);
    QrSelect->Open();
    QrSelect->First();
    Navigation->MajNavigation();
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

bool SelectAdherent(int& NumAdherent, QString& Entreprise)
{
    const auto fiche = std::make_unique<TFrmSelAdherent>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    const TSQuery& liste = *fiche->QrSelect;
    // Confirming does not prove that a row is selected: a closed or empty query has no current row
    // to read.
    const bool vide = !liste.Active() || liste.IsEmpty();
    NumAdherent = vide ? 0 : liste.FieldByName(QStringLiteral("NUM_ADHERENT")).AsInteger();
    Entreprise = vide ? QString() : liste.FieldByName(QStringLiteral("ENTREPRISE")).AsString();
    return true;
}
