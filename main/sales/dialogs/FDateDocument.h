#pragma once
// The one model of the date dialogs of the sales documents: a header, a date label, the date entry
// EdDateDebut (the date-key filter as typed, the date check on leaving) and "Valider", with
// "Annuler" for the dialogs that can be left without a date. Each dialog gives its texts for the
// kind of its document, how it ends, and its own rule on the date.

#include <QDate>
#include <QDialog>
#include <QString>

#include <initializer_list>

class HtmlLabel;
class QHBoxLayout;
class QPushButton;
class TDateSaisie;

struct TTextesDate {
    QString Entete; // HTML
    QString LibelleDate; // HTML
    QString Obligatoire; // the error text of an empty date; none: refused without a word
};

struct TTextesDateType {
    const char* TypeDF;
    TTextesDate Textes;
};
// The texts of the kind in the table, or Autre for a kind it does not hold.
TTextesDate TextesDuType(const QString& TypeDF, std::initializer_list<TTextesDateType> Table, const TTextesDate& Autre);

// How a dialog may end without "Valider".
enum class TFinDateDocument {
    Annulable, // "Annuler", Esc and the close box end it unconfirmed
    SansAnnulation, // no button, key or close box for it; a window closed by other means ends unconfirmed
    FermetureValidee, // the close box and Esc confirm, so the window never closes on an empty box
};

class TFrmDateDocument : public QDialog {
    Q_OBJECT
public:
    HtmlLabel* LblEntete;
    HtmlLabel* LblDate;
    TDateSaisie* EdDateDebut;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler = nullptr;

    // The date in the box; null while it holds none.
    QDate Date() const;

    void reject() override;

protected:
    TFrmDateDocument(const QString& Nom, const QString& TypeDF, const TTextesDate& Textes, TFinDateDocument Fin, QWidget* parent = nullptr);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The dialog's own rule on a date the check accepted: false after its error box.
    virtual bool DateAcceptee(const QDate& Date);
    // A calendar beside the box (BtnCalendrier opens it, on the day typed or else today), under
    // its own hint; the day chosen goes into the box.
    void AjouterCalendrier(const QString& Bulle);

    const QString TypeDF;

private:
    // "Valider": the modal result reset, then OK unless the box is empty, refused or breaks the
    // dialog's rule, which leaves the focus in the box.
    void BtnValiderClick();

    QString obligatoire_;
    TFinDateDocument fin_;
    QHBoxLayout* ligneDate_;
};

// Shows the dialog modally; true, with the date typed, when it was confirmed (Date is left as it
// was otherwise).
bool DateConfirmee(TFrmDateDocument& Fiche, QDate& Date);
