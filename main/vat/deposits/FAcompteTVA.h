#pragma once
// "Acompte  de TVA": a deposit notice entered or opened, its month checked, its boxes computed
// from the previous return or the semester's books, saved, and marked declared.

#include "MDeclaTVA_ACPT.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TFieldBinder;

// Set by the list window just before it opens the entry window: a new deposit, or the one
// selected in the list.
inline bool NouvelAcompteTVA = true;

class TFrmAcompteTVA : public QDialog, public TVueAcompteTVA {
    Q_OBJECT
public:
    explicit TFrmAcompteTVA(QWidget* parent = nullptr);
    ~TFrmAcompteTVA() override;

    void MontrerControle(const QString& Nom) override;

    QLineEdit *EdMoisAnnee, *EdDateDeclaration;
    QLineEdit *EdCase01, *EdCase02, *EdCase05, *EdCase06, *EdCase08;
    QCheckBox* EdCase04;
    QLabel *EdCase03, *EdCase07, *LblInformation;
    QPushButton *BtnAnnuler, *BtnGenerer, *BtnAide, *BtnRecalculer, *BtnEnregistrer;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* Surveille, QEvent* Evenement) override;

private:
    void EdMoisAnneeExit();
    void BtnEnregistrerClick();
    void BtnRecalculerClick();
    void BtnGenererClick();
    // Whether the window may close, its pending edits cancelled when they are to be; Retour
    // tells the button from the window's frame.
    bool Fermer(bool Retour);
    // The edits and actions open to a deposit in course, closed otherwise.
    void ActiverSaisie();
    bool Ecrire();

    TMdDeclaTVA_ACPT& module_;
    TDataSource *sourceListe_, *sourceCases_;
    TFieldBinder *liaisonListe_, *liaisonCases_;
    bool montre_ = false;
    bool fermeture_ = false;
};

inline TFrmAcompteTVA* FrmAcompteTVA = nullptr;
