#pragma once
// The two boxes "Confirmation" of a customer payment whose amount differs from the documents
// ticked: above them (profit, keep for later, correct) and below them (part payment, settle the
// invoices, correct). Each answers the index of its button; closing the box by its window button
// counts as "Corriger".

#include <QDialog>

class QPushButton;
class QTextBrowser;

class TFrmConfirmationEcart : public QDialog {
    Q_OBJECT
public:
    static constexpr int Corriger = 2;

    struct TBouton {
        const char* Nom;
        const char* Texte;
        const char* Bulle;
    };
    TFrmConfirmationEcart(const QString& Nom, const QString& Texte, const TBouton& Premier, const TBouton& Second, QWidget* parent);

    QTextBrowser* RichText;
    QPushButton *BtnPremier, *BtnSecond, *BtnCorriger;
    // The index of the button clicked.
    int Choix() const { return choix_; }

private:
    int choix_ = Corriger;
};

class TFrmSelRgltProfit : public TFrmConfirmationEcart {
    Q_OBJECT
public:
    explicit TFrmSelRgltProfit(QWidget* parent = nullptr);
};

class TFrmSelRgltImutation : public TFrmConfirmationEcart {
    Q_OBJECT
public:
    explicit TFrmSelRgltImutation(QWidget* parent = nullptr);
};

// 0 "Profit", 1 "Conserver", 2 "Corriger".
int ChoixEcartExcedent(QWidget* parent);
// 0 "Paiement partiel", 1 "Solder les factures", 2 "Corriger".
int ChoixEcartInsuffisant(QWidget* parent);
