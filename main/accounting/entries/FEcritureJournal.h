#pragma once
// "Ecriture du journal": one manual journal entry typed (a header and up to fourteen lines) and
// saved, or a stored entry shown read-only on the header row where the module stands. The module
// holds the rules; the window holds the layout of the lines, their counting and moving, the
// closing-entry presets and the save sequence.

#include "VueEcriture.h"

#include <QDialog>

#include <array>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TDateSaisie;
class TField;
class TFieldBinder;
class TMdEcriture;
class TSDBLookupComboBox;

class TFrmEcritureJournal : public QDialog, public TVueEcriture {
    Q_OBJECT
public:
    // ModeSaisie: a new entry; otherwise the entry on which Md.TblEcritureJournal stands.
    // TypeEcriture 0 to 5: a closing-entry preset; -1 none. A failure of the opening (the lists,
    // the new header's identifier) is passed on to the caller.
    TFrmEcritureJournal(QWidget* owner, TMdEcriture& Md, bool ModeSaisie, int TypeEcriture = -1);
    ~TFrmEcritureJournal() override;

    TDateSaisie* EdDateJournal;
    QLineEdit *EdNumPiece, *EdReference;
    TSDBLookupComboBox* EdJournal;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnRAZ, *BtnFermer, *BtnAddLigne, *BtnDeleteLigne;
    QLabel *LblSsTotDebit, *LblSsTotCredit, *LblSsTotDebitTVA, *LblSsTotCreditTVA, *LblMntTotalDebit, *LblMntTotalCredit;
    QAction* Recopierlarfrencedelapice1;

    // The nine controls of one line.
    struct TLigne {
        QLineEdit* EdOrderID;
        TSDBLookupComboBox* CbxCategorie;
        QLineEdit* EdDescription;
        TDateSaisie* EdDateEcheance;
        TSDBLookupComboBox* EdModePai;
        QLineEdit* EdMntDebit;
        QLineEdit* EdMntCredit;
        TSDBLookupComboBox* EdTVA;
        QPushButton* BtnSupprimerLigne;
        QList<QWidget*> Controles() const;
    };
    std::array<TLigne, 14> Lignes;

    // The number of the last line shown, 2 to 14.
    int NbLignes() const { return nbLignes_; }

    void AfficherTotaux(const TTotauxEcriture& Totaux) override;
    void Montrer(const QString& Controle) override;

    void BtnAddLigneClick();
    void BtnDeleteLigneClick();
    void SupprimerLigne(int N);
    void BtnRAZClick();
    void RecopierReference();
    void BtnEnregistrerClick();
    void BtnAnnulerClick();

    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreerLigne(int n, QWidget* Panneau, QGridLayout* Grille);
    QLineEdit* Montant(QWidget* Parent, const QString& Nom, const QString& Champ);
    TSDBLookupComboBox* Liste(QWidget* Parent, const QString& Nom, TDataSource* Liste, TDataSource* Donnees, const QString& Cle,
        const QString& Affiche, const QString& Champ);
    void AfficherLignes();
    void Activer();
    // The typed dates into their fields; false when one is refused.
    bool EcrireDates();
    bool EcrireDate(TDateSaisie* Edit, TField& Champ);

    TMdEcriture& md_;
    const bool modeSaisie_;
    const int typeEcriture_;
    int nbLignes_ = 2;
    bool montre_ = false;
    TFieldBinder* entete_;
    TFieldBinder* lignes_;
};
