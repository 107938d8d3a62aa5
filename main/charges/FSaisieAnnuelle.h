#pragma once
// The entry forms of the yearly rate tables, on the entry dialog of the reference kit: the year,
// typed only in creation, then the form's own boxes of values. A refused check of the data module
// names a column, and the form's entry of that column takes the focus.

#include "SaisieReference.h"

#include <map>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TMdTableAnnuelle;

class TFrmSaisieAnnuelle : public TSaisieReference {
    Q_OBJECT
public:
    TFrmSaisieAnnuelle(const QString& Nom, const QString& Titre, TMdTableAnnuelle* Module, QWidget* parent);

    QLineEdit* EdAnnee;

    // The entry of that column, or else the control of that name.
    void Montrer(const QString& Controle) override;

protected:
    void showEvent(QShowEvent* event) override;
    // An edit of the column, of at most Chiffres characters (none when 0), numeric or decimal.
    QLineEdit* Saisie(const QString& Nom, const QString& Colonne, int Chiffres, const QString& Bulle, QWidget* Parent);
    // "Forcer les taux " (CbxForcerTaux), bound to FORCER_TAUX.
    QCheckBox* CaseForcerTaux(const QString& Bulle);
    // The field's display text, read-only.
    QLabel* Affichage(const QString& Nom, const QString& Colonne, QWidget* Parent);
    // A row of a box's grid: its label, then its controls.
    using TSaisieReference::Ligne;
    void Ligne(QGridLayout* Grille, const QString& Libelle, std::initializer_list<QWidget*> Controles);
    // The rate of an in-year change ("à partir du" its first day, then the rate of column Chgt) on
    // a row of its own below the contribution rate of column Taux, shown while the row has one in
    // force that changes that rate.
    void Changement(QGridLayout* Grille, const QString& Suffixe, const QString& Taux, const QString& Chgt);
    virtual bool ChangementEnVigueur() const;
    // The year edit, typed only in creation.
    virtual void MajAnnee();
    TMdTableAnnuelle* Table() const;

    // The form's own rows, under the year.
    QVBoxLayout* Corps;

private:
    void MajChangement();

    std::map<QString, QWidget*> entrees_;
    struct TChangement {
        QLabel* Debut;
        QLabel* Taux;
        QString ColonneTaux;
        QString ColonneChgt;
    };
    std::vector<TChangement> changements_;
};
