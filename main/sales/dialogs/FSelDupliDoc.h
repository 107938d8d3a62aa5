#pragma once
// The duplication of a quote, an order or an invoice of any fiscal year: the documents of a
// period searched by number, kind, customer and entity, and the chosen one copied, at the date
// and under the number of a new document of its kind, into the current fiscal year. The screen
// stays open for several copies.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDateSaisie;
class TGrille;
class TNavigation;
class TSQuery;
class TStoredProc;

class TFrmSelDupliDoc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelDupliDoc(QWidget* parent = nullptr);
    ~TFrmSelDupliDoc() override;

    TSQuery* QrSelect;
    TStoredProc* SpDupliquerFacture;
    TDateSaisie *EdDateDebut, *EdDateFin;
    QLineEdit *EdRechNum, *EdRechRaisoc;
    QComboBox* CbxRechDoc;
    QComboBox* EdEntite;
    QLabel* LblEntite;
    TGrille* DbgListe;
    TNavigation* Navigation;
    QPushButton *BtnNouveau, *BtnOk, *BtnAnnuler;

    // The documents of the period and of the filters, by number; refused, with the field to
    // correct, on a missing or reversed period.
    void ChargerListe();
    // The current document copied after its confirmation, its new date and its number.
    void BtnOkClick();
    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    QString modele_;
};

// The open duplication screen, if any.
inline TFrmSelDupliDoc* FrmSelDupliDoc = nullptr;

// The menu's command: refused while no fiscal year exists, the screen otherwise.
void OuvrirDuplicationDocuments();
