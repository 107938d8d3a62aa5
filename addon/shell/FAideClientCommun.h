#pragma once
// What the add-on's two client pickers share: the search fields on the code, name, postcode and
// town (seven characters each), the list rebuilt at every change, a click on a column title that
// sorts on it (descending first, then each way in turn), and the validation of the row under the
// cursor (VALIDER, Enter or a double click on a row; an empty list counts as a cancel).

#include "CreerFiche.h"
#include "Query.h"
#include "RechercheClients.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class TFrmAideClientCommun : public QDialog {
    Q_OBJECT
public:
    QLabel* lblTitle;
    QLineEdit* EdRechCode;
    QLineEdit* EdRechRaisoc;
    QLineEdit* EdRechCP;
    QLineEdit* EdRechVille;
    QTableView* DbgListe;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;
    TQuery QrSelect;

    // The list again from the search fields, on its first row.
    void Rechercher();
    // VALIDER: the code and name of the row under the cursor, or a cancel on an empty list.
    void Valider();
    QString CliCode, CliRaisoc;

protected:
    struct TColonne {
        const char* Champ;
        const char* Titre;
        int Largeur; // at 96 dots per inch, before the screen's ratio
    };
    // Base: the list's text; Colonnes: the columns shown.
    TFrmAideClientCommun(const QString& Base, const std::vector<TColonne>& Colonnes, QWidget* parent);
    // The text colour of a row of the list, its record being current; none when not set.
    std::function<QVariant()> CouleurLigne;
    // The registration choice of the list: every customer unless a dialog offers the choice.
    virtual TInscription Inscription() const { return TInscription::Tous; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void trier(int Colonne);

    QString base_;
    QStringList champs_;
    DataSetModel* modele_;
    QString tri_;
    bool descendant_ = false;
};

// Runs a picker of that class modally through CreerFicheSelect: true with the code and name
// chosen; false, both untouched, otherwise. The picker frees itself once closed: its choice is
// read as it is accepted.
template <class T> bool ChoisirClient(T*& Fiche, QString& CliCode, QString& CliRaisoc)
{
    Fiche = new T;
    CreerFicheDetail::PreparerFiche(*Fiche);
    bool choisi = false;
    T* const fiche = Fiche;
    QObject::connect(fiche, &QDialog::accepted, fiche, [&choisi, &CliCode, &CliRaisoc, fiche] {
        choisi = true;
        CliCode = fiche->CliCode;
        CliRaisoc = fiche->CliRaisoc;
    });
    CreerFicheSelect(Fiche);
    Fiche = nullptr;
    return choisi;
}
