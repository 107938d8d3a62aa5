#pragma once
// The postcode and town of an address completed from the reference table: leaving the postcode
// finds its towns, leaving the town finds its postcodes; one match fills the other field, several
// show a list in place of the edit, none asks for confirmation. A pair taken from the reference
// (or from a list) is not searched again until the user types in it. An empty town is never
// searched, nor an empty postcode, and a list left without a choice keeps what was typed.

#include <QObject>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TDataSet;
class TFieldBinder;
class TSQuery;

struct TControlesAdresse {
    QLineEdit* Cp;
    QComboBox* ListeCp;
    QLineEdit* Ville;
    QComboBox* ListeVille;
    const char* ColonneCP;
    const char* ColonneVille;
    // The billing address: a postcode found is not searched again, and the focus moves on.
    bool Facturation;
    // The first-run wizard searches whatever the record held and asks about a postcode without
    // a town for either address.
    bool Assistant = false;
    // While this box is ticked, the postcode and town are taken as typed, without a search.
    QCheckBox* Forcer = nullptr;
};

struct TRequetesAdresse {
    TSQuery& RechCP;
    TSQuery& ListeVille;
    TSQuery& CodePostaux;
};

class TCompletionAdresse : public QObject {
public:
    TCompletionAdresse(
        TDataSet& Donnees, TFieldBinder& Binder, const TRequetesAdresse& Requetes, const TControlesAdresse& Controles, QObject* parent);

    // The pair was taken from the reference table or from a list.
    bool Resolue = false;
    // Shows both edits and hides the lists.
    void MontrerEdits();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void QuitterCodePostal();
    void QuitterVille();
    void ChoisirDansListe(QComboBox* Liste);
    bool Inchange(const char* Colonne) const;
    bool Force() const;
    static void Basculer(QLineEdit* Edit, QComboBox* Liste, bool MontrerListe);
    static void Remplir(QComboBox* Liste, const TSQuery& Requete);

    TDataSet& donnees_;
    TFieldBinder& binder_;
    TRequetesAdresse requetes_;
    TControlesAdresse c_;
};
