/*
 * Edits the interventions of the current working line in a grid that is detached from the dataset.
 * The constructor copies the matching records into rows, and rangs_ remembers for each row the
 * record it came from, 0 for a new one. Supprimer takes a row out of the grid and notes its record
 * in retires_, so closing the dialog leaves the dataset as it was. Valider checks the whole grid
 * first, then writes the changed rows, deletes the removed records and appends the new ones, in
 * that order.
 */
#include "FIntervention.h"

#include "BoutonVerre.h"
#include "DecimalText.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace donnees;

namespace {

const QString FormatDate = QStringLiteral("dd/MM/yyyy");

// The order must match the header labels given in the constructor, since these values are used as
// column indexes.
enum { ColIntervenant, ColDate, ColDuree };

} // namespace

// An intervention belongs to the line when the document's number and type, the article code and
// the line number all agree. WithRecord counts from 0 while SetRecNo counts from 1: the first
// record is read with index 0 and returned as 1, so callers subtract 1 before WithRecord. The
// ranks hold only until a record is added or removed.
std::vector<int> InterventionsLigne()
{
    const TDataSet& ligne = MdFactures->CdsLigFactAff;
    const TDataSet& interventions = MdFactures->CdsInterventions;
    const QString numero = Champ(ligne, "DF_NUM").AsString();
    const QString type = Champ(ligne, "DF_TYPE").AsString();
    const QString article = Champ(ligne, "ART_CODE").AsString();
    const int rang = Champ(ligne, "DF_LIG").AsInteger();
    std::vector<int> rangs;
    for (int i = 0; i < interventions.RecordCount(); ++i)
        interventions.WithRecord(i, [&] {
            if (Champ(interventions, "DF_NUM").AsString() == numero && Champ(interventions, "ART_CODE").AsString() == article
                && Champ(interventions, "DF_TYPE").AsString() == type && Champ(interventions, "DF_LIG").AsInteger() == rang)
                rangs.push_back(i + 1);
        });
    return rangs;
}

TFrmIntervention::TFrmIntervention(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmIntervention"));
    setWindowTitle(QStringLiteral("Interventions"));
    GrilleInterventions = new QTableWidget(0, 3, this);
    GrilleInterventions->setObjectName(QStringLiteral("GrilleInterventions"));
    GrilleInterventions->setHorizontalHeaderLabels(
        {QStringLiteral("Intervenant"), QStringLiteral("Date prestation"), QStringLiteral("Durée prestation")});
    GrilleInterventions->horizontalHeader()->setStretchLastSection(true);
    GrilleInterventions->setSelectionBehavior(QAbstractItemView::SelectRows);
    BtnAjouter = BoutonVerre(
        this, QStringLiteral("BtnAjouter"), QStringLiteral("Ajouter"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter une intervention"));
    BtnSupprimer = BoutonVerre(this, QStringLiteral("BtnSupprimer"), QStringLiteral("Supprimer"), GrisRepos, GrisSurvol,
        QStringLiteral("Supprimer l'intervention sélectionnée"));
    BtnValider = BoutonVerre(
        this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer les interventions"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {BtnAjouter, BtnSupprimer})
        boutons->addWidget(b);
    boutons->addStretch();
    for (QPushButton* b : {BtnValider, BtnFermer})
        boutons->addWidget(b);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(GrilleInterventions);
    colonne->addLayout(boutons);

    TSQuery& intervenants = MdFactures->QrIntervenant;
    // The workers are read again before the rows are made, because AjouterLigne fills the list of
    // each row from this query.
    intervenants.Close();
    intervenants.Open();
    const TDataSet& interventions = MdFactures->CdsInterventions;
    for (const int rang : InterventionsLigne())
        interventions.WithRecord(rang - 1, [&] {
            const TField& date = Champ(interventions, "DATE_PRESTA");
            AjouterLigne(rang, Champ(interventions, "INT_CODE").AsString(), date.IsNull() ? QString() : date.AsDateTime().date().toString(FormatDate),
                DecimalText(Champ(interventions, "INT_DUREE").AsFloat()));
        });
    connect(BtnAjouter, &QPushButton::clicked, this, [this] {
        AjouterLigne(0, {}, {}, {});
        GrilleInterventions->setCurrentCell(GrilleInterventions->rowCount() - 1, ColIntervenant);
        GrilleInterventions->cellWidget(GrilleInterventions->rowCount() - 1, ColIntervenant)->setFocus(Qt::OtherFocusReason);
    });
    connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
    connect(BtnValider, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Valider(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

// Adds the grid row and its entry in rangs_ together: the two must stay the same length and in the
// same order, as Supprimer and Valider use the grid row as index in rangs_.
void TFrmIntervention::AjouterLigne(int Rang, const QString& Intervenant, const QString& Date, const QString& Duree)
{
    const int ligne = GrilleInterventions->rowCount();
    GrilleInterventions->insertRow(ligne);
    auto* choix = new QComboBox(GrilleInterventions);
    choix->setObjectName(QStringLiteral("EdIntervenant%1").arg(ligne + 1));
    choix->addItem(QString(), QString());
    const TSQuery& intervenants = MdFactures->QrIntervenant;
    for (int i = 0; i < intervenants.RecordCount(); ++i)
        intervenants.WithRecord(i, [&] { choix->addItem(Champ(intervenants, "PRENOM_NOM").AsString(), Champ(intervenants, "INT_CODE").AsString()); });
    // findData gives -1 for a code that is not in the list; max turns it into 0, the blank entry
    // added first.
    choix->setCurrentIndex(std::max(0, choix->findData(Intervenant)));
    GrilleInterventions->setCellWidget(ligne, ColIntervenant, choix);
    GrilleInterventions->setItem(ligne, ColDate, new QTableWidgetItem(Date));
    GrilleInterventions->setItem(ligne, ColDuree, new QTableWidgetItem(Duree));
    rangs_.push_back(Rang);
}

void TFrmIntervention::Supprimer()
{
    const int ligne = GrilleInterventions->currentRow();
    if (ligne < 0)
        return;
    // A row added in this dialog has rank 0 and no record behind it, so there is nothing to delete
    // later.
    if (rangs_[ligne] > 0)
        retires_.push_back(rangs_[ligne]);
    rangs_.erase(rangs_.begin() + ligne);
    GrilleInterventions->removeRow(ligne);
}

// Every row is read and checked before the first write: a wrong date in the third row stops the
// method with the dataset untouched and the dialog still open on the faulty cell.
void TFrmIntervention::Valider()
{
    struct TValeurs {
        QString Intervenant;
        QDate Date;
        double Duree = 0;
    };
    std::vector<TValeurs> valeurs;
    for (int ligne = 0; ligne < GrilleInterventions->rowCount(); ++ligne) {
        TValeurs v;
        v.Intervenant = static_cast<QComboBox*>(GrilleInterventions->cellWidget(ligne, ColIntervenant))->currentData().toString();
        const QString date = GrilleInterventions->item(ligne, ColDate)->text().trimmed();
        // An empty date is accepted here and clears both date fields further down; the line dialog
        // refuses it when the line is saved.
        if (!date.isEmpty()) {
            v.Date = QDate::fromString(date, FormatDate);
            if (!v.Date.isValid()) {
                GrilleInterventions->setCurrentCell(ligne, ColDate);
                MessageDlgErreur(QStringLiteral("La date de prestation doit être saisie sous la forme jj/mm/aaaa"));
                Abort();
            }
        }
        bool nombre = true;
        const QString duree = NormalizedNumberText(GrilleInterventions->item(ligne, ColDuree)->text());
        // An empty duration counts as 0 and leaves nombre true, so only a text that cannot be read
        // as a number is refused.
        v.Duree = duree.isEmpty() ? 0 : duree.toDouble(&nombre);
        if (!nombre) {
            GrilleInterventions->setCurrentCell(ligne, ColDuree);
            MessageDlgErreur(QStringLiteral("La durée de prestation doit être un nombre"));
            Abort();
        }
        valeurs.push_back(v);
    }

    TClientDataSet& interventions = MdFactures->CdsInterventions;
    const auto ecrire = [&interventions](const TValeurs& v) {
        Champ(interventions, "INT_CODE").SetAsString(v.Intervenant);
        // A detailed intervention lasts one day: its start and its end receive the same date, at
        // midnight.
        for (const char* nom : {"DATE_PRESTA", "DATE_PRESTA_DEBUT"}) {
            TField& champ = Champ(interventions, nom);
            if (v.Date.isValid())
                champ.SetAsDateTime(QDateTime(v.Date, QTime()));
            else
                champ.Clear();
        }
        Champ(interventions, "INT_DUREE").SetAsFloat(v.Duree);
        interventions.Post();
    };
    // Rows changed in place first, so that the removals after them, from the last one, leave the
    // rows still to write where they were.
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        if (rangs_[i] > 0) {
            interventions.SetRecNo(rangs_[i]);
            interventions.Edit();
            ecrire(valeurs[i]);
        }
    // Sorting through reverse iterators puts the highest rank first. With 2 and 5 to remove, 5
    // goes first; removing 2 first would move record 5 to rank 4 and the next deletion would hit
    // another record.
    std::sort(retires_.rbegin(), retires_.rend());
    for (const int rang : retires_) {
        interventions.SetRecNo(rang);
        interventions.Delete();
    }
    const TDataSet& ligne = MdFactures->CdsLigFactAff;
    // New rows come last, once the stored ranks are no longer needed.
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        if (rangs_[i] == 0) {
            interventions.Append();
            Champ(interventions, "CLI_CODE").SetAsString(MdFactures->TblFactures.FieldByName(QStringLiteral("CLI_CODE")).AsString());
            // The unit follows the line: 2 when it is sold at FORFAIT, otherwise 0, the same
            // values as ChoisirUniteSP writes.
            Champ(interventions, "UNIT_J_H")
                .SetAsInteger(Champ(ligne, "ART_UNITE").AsString().compare(QLatin1String("FORFAIT"), Qt::CaseInsensitive) == 0 ? 2 : 0);
            Champ(interventions, "FACTURATION_MENS").SetAsString(non);
            ecrire(valeurs[i]);
        }
    accept();
}
