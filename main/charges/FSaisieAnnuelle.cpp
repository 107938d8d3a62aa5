/*
 * Gives the yearly entry forms their common parts: the year edit, factories for bound controls,
 * and the rows that show a rate changed during the year. A derived constructor fills Corps through
 * these factories, which record each edit by column and each in-year change. The recorded edits
 * let Montrer focus the column a check refuses. The recorded changes are evaluated again whenever
 * the data source signals a change and when the form is shown.
 */
#include "FSaisieAnnuelle.h"

#include "AdvEdit.h"
#include "FieldBinder.h"
#include "Legende.h"
#include "MTableAnnuelle.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmSaisieAnnuelle::TFrmSaisieAnnuelle(const QString& Nom, const QString& Titre, TMdTableAnnuelle* Module_, QWidget* parent)
    : TSaisieReference(Nom, Titre, Module_, {QStringLiteral("ANNEE")}, Module_->Ajout ? 1 : 0, parent)
{
    EdAnnee = Saisie(QStringLiteral("EdAnnee"), QStringLiteral("ANNEE"), 4, QString(), this);
    auto* corps = new QWidget(this);
    Corps = new QVBoxLayout(corps);
    Corps->setContentsMargins(0, 0, 0, 0);
    Ligne(corps);
    connect(&Module->Source, &TDataSource::DataChange, this, &TFrmSaisieAnnuelle::MajChangement);
}

TMdTableAnnuelle* TFrmSaisieAnnuelle::Table() const
{
    return static_cast<TMdTableAnnuelle*>(Module);
}

QLineEdit* TFrmSaisieAnnuelle::Saisie(const QString& Nom, const QString& Colonne, int Chiffres, const QString& Bulle, QWidget* Parent)
{
    auto* edit = new TAdvEdit(Parent);
    edit->setObjectName(Nom);
    edit->SetTypeSaisie(fsNumerique);
    edit->setToolTip(Bulle);
    if (Chiffres > 0)
        edit->setMaxLength(Chiffres);
    Binder->Bind(edit, Colonne);
    // Keyed by column for Montrer; a second edit on the same column would replace the first here.
    entrees_[Colonne] = edit;
    return edit;
}

QCheckBox* TFrmSaisieAnnuelle::CaseForcerTaux(const QString& Bulle)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("CbxForcerTaux"));
    DefinirLegende(box, QStringLiteral("Forcer les taux "));
    box->setToolTip(Bulle);
    Binder->Bind(box, QStringLiteral("FORCER_TAUX"));
    return box;
}

QLabel* TFrmSaisieAnnuelle::Affichage(const QString& Nom, const QString& Colonne, QWidget* Parent)
{
    auto* texte = new QLabel(Parent);
    texte->setObjectName(Nom);
    // Laid out before its first value comes: as wide as a date.
    texte->setMinimumWidth(texte->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
    Binder->Bind(texte, Colonne);
    return texte;
}

void TFrmSaisieAnnuelle::Ligne(QGridLayout* Grille, const QString& Libelle, std::initializer_list<QWidget*> Controles)
{
    // An empty QGridLayout already counts one row, so the first line goes to row 1.
    const int rang = Grille->rowCount();
    Grille->addWidget(new QLabel(Libelle, Grille->parentWidget() ? Grille->parentWidget() : this), rang, 0);
    int colonne = 1;
    for (QWidget* controle : Controles)
        Grille->addWidget(controle, rang, colonne++);
}

void TFrmSaisieAnnuelle::Changement(QGridLayout* Grille, const QString& Suffixe, const QString& Taux, const QString& Chgt)
{
    QWidget* parent = Grille->parentWidget() ? Grille->parentWidget() : this;
    auto* debut = new QLabel(parent);
    debut->setObjectName(QStringLiteral("LblDateChgt") + Suffixe);
    QLabel* taux = Affichage(QStringLiteral("LblTauxChgt") + Suffixe, Chgt, parent);
    const int rang = Grille->rowCount();
    Grille->addWidget(debut, rang, 0);
    Grille->addWidget(taux, rang, 1);
    changements_.push_back({debut, taux, Taux, Chgt});
    // Sets the new labels' visibility at once instead of waiting for the next data change.
    MajChangement();
}

bool TFrmSaisieAnnuelle::ChangementEnVigueur() const
{
    return true;
}

void TFrmSaisieAnnuelle::MajChangement()
{
    const TDataSet& ligne = Module->Requete;
    const TField* date = ligne.FindField(QStringLiteral("DATE_CHGT_TAUX"));
    // FindField gives null for a table without DATE_CHGT_TAUX, so the date is tested before it is
    // read. Below, it is used only when this is true.
    const bool enVigueur = ligne.Active() && date && !date->IsNull() && ChangementEnVigueur();
    for (const TChangement& c : changements_) {
        const TField& chgt = ligne.FieldByName(c.ColonneChgt);
        // A change equal to the ordinary rate stays hidden: 12.8 against 12.8 shows nothing, 12.3
        // against 12.8 shows both labels.
        const bool visible = enVigueur && !chgt.IsNull() && chgt.AsFloat() != ligne.FieldByName(c.ColonneTaux).AsFloat();
        c.Debut->setText(visible ? QStringLiteral("à partir du ") + date->DisplayText() : QString());
        c.Debut->setVisible(visible);
        c.Taux->setVisible(visible);
    }
}

void TFrmSaisieAnnuelle::Montrer(const QString& Controle)
{
    // A name that is not a recorded column is taken as a control name by the base class.
    const auto entree = entrees_.find(Controle);
    if (entree != entrees_.end())
        FocusControle(entree->second);
    else
        TSaisieReference::Montrer(Controle);
}

void TFrmSaisieAnnuelle::MajAnnee()
{
    EdAnnee->setEnabled(Table()->Ajout);
    if (Table()->Ajout)
        EdAnnee->setFocus();
}

void TFrmSaisieAnnuelle::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // Called on showing rather than in the constructor, where a derived MajAnnee would not be
    // reached.
    MajAnnee();
    MajChangement();
}
