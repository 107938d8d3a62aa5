#pragma once
// The about box: the product title with its version, the maker's notice and the ways to reach
// the maker (support mail, web site, two social-network pages).

#include <QDialog>

class HtmlLabel;
class QLabel;
class QPushButton;

class TFrmAPropos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAPropos(QWidget* parent = nullptr);

    QLabel* AdvPicture;
    HtmlLabel* LblVersion;
    HtmlLabel* HTMLabel3;
    HtmlLabel* HTMLabel5;
    HtmlLabel* HTMLabel1;
    HtmlLabel* HTMLabel7;
    HtmlLabel* HTMLabel6;
    HtmlLabel* HTMLabel2;
    QPushButton* AdvGlowButton1;
    QPushButton* AdvGlowButton2;
    QPushButton* BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnFermerClick();
    void HTMLabel1Click();
    void HTMLabel5Click();
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
};

inline TFrmAPropos* FrmAPropos = nullptr;
