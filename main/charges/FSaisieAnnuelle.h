#pragma once
// The entry forms of the yearly rate tables, on the current row of their list's query, which the
// list has put in insert or in edit: "Enregistrer" posts (the data module checks and writes) and
// closes, "Annuler" and Escape drop the entry after the question when the settings ask for it,
// "Fermer" and the close box drop it without one. The year is typed only in creation. The
// refused checks of the data module put the focus on the form's entry of their column.

#include "VuesTaux.h"

#include <QDialog>

#include <map>
#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TFieldBinder;
class TMdTableAnnuelle;

class TFrmSaisieAnnuelle : public QDialog, public TVueSaisieAnnuelle {
    Q_OBJECT
public:
    TFrmSaisieAnnuelle(const QString& Nom, const QString& Titre, TMdTableAnnuelle* Module, QWidget* parent);
    ~TFrmSaisieAnnuelle() override;

    QLineEdit* EdAnnee;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnFermer;

    void FocaliserChamp(const QString& Colonne) override;
    void LigneRelue() override;
    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // An edit of the column, of at most Chiffres characters (none when 0), numeric or decimal.
    QLineEdit* Entree(const QString& Nom, const QString& Colonne, int Chiffres, const QString& Bulle, QWidget* Parent);
    // "Forcer les taux " (CbxForcerTaux), bound to FORCER_TAUX.
    QCheckBox* CaseForcerTaux(const QString& Bulle);
    // The field's display text, read-only.
    QLabel* Affichage(const QString& Nom, const QString& Colonne, QWidget* Parent);
    // A row of the grid: its label, then its controls.
    void Ligne(QGridLayout* Grille, const QString& Libelle, std::initializer_list<QWidget*> Controles);
    // The rate of an in-year change ("à partir du" its first day, then the rate of column Chgt) on
    // a row of its own below the contribution rate of column Taux, shown while the row has one in
    // force that changes that rate.
    void Changement(QGridLayout* Grille, const QString& Suffixe, const QString& Taux, const QString& Chgt);
    virtual bool ChangementEnVigueur() const;
    // The year edit, typed only in creation.
    virtual void MajAnnee();
    // What follows a successful post before the form closes.
    virtual void Enregistre();

    TMdTableAnnuelle* Module;
    TFieldBinder* Binder;
    // The rows of the form, above its buttons; the note beside them.
    QVBoxLayout* Corps;
    QLabel* LblNote;

private:
    void BtnEnregistrerClick();
    void BtnAnnulerClick();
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
