#pragma once
// A PDF file read as a user's tools read it (poppler-utils): its text, its words with their boxes,
// its fonts, its information lines, a page as a picture.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

struct TMot {
    int Page = 0; // from 1
    QString Texte;
    QRectF Boite; // in points from the page's top left corner
};

// The output of the tool run on the file; a failed run fails the test and gives an empty text.
QString PdfTexte(const QString& Pdf); // pdftotext -layout
std::vector<TMot> PdfMots(const QString& Pdf); // pdftotext -bbox
QString PdfPolices(const QString& Pdf); // pdffonts
QString PdfInfo(const QString& Pdf, const QString& Ligne); // the value of one pdfinfo line ("Pages")
QImage PdfImage(const QString& Pdf, int Page); // pdftoppm at 96 dots per inch
// The pixel size of each picture the file holds, in their order (pdfimages -list).
std::vector<QSize> PdfImages(const QString& Pdf);

// The words of the file printed over one another, one pair a line, as "page 2: «du» over
// «01/01/2026»"; empty for a sound layout. Two words overlap
// when their boxes share more than a sliver across and a quarter of the lower one's height (the
// boxes of two lines that follow each other touch by their leading, not more).
QString MotsSuperposes(const QString& Pdf);
// The file the program wrote at that path, its words checked as above (an overlap fails the
// test); empty when no file came.
QString PdfVerifie(const QString& Pdf);

// The first word of that text, on any page; a missing one fails the test.
TMot PdfMot(const std::vector<TMot>& Mots, const QString& Texte);
