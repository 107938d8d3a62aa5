#pragma once
// The choosers of a birth place of a client's personal-services record, in both programs: an
// INSEE commune or an INSEE country, found by any part of its name, read on the database given.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDatabase;
class TGrille;
class TQuery;

class TFrmSelNaissance : public QDialog {
    Q_OBJECT
public:
    // The query lists its rows with "%1" for the search condition; the grid shows the columns.
    TFrmSelNaissance(TDatabase& Base, const QString& Titre, const QString& Modele, const QString& ColonneRecherche, const QStringList& Colonnes,
        const QStringList& Titres, QWidget* parent = nullptr);

    TQuery* QrListe;
    TGrille* DbgListe;
    QLineEdit* EdRecherche;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;

    void Filtrer();
    // True once "Valider" closed the window on a row.
    bool Choisi() const;

private:
    QString modele_;
    QString colonneRecherche_;
};

// On "Valider" gives the commune's number (CODE_COMMUNE), name and department and returns true.
bool SelectCommuneNaissance(TDatabase& Base, QString& Commune, QString& Libelle, QString& Departement);
// On "Valider" gives the country's INSEE code (COG) and name and returns true. The flag is not
// given back.
bool SelectPaysNaissance(TDatabase& Base, QString& Code, QString& Libelle, bool SaisieCommune);
