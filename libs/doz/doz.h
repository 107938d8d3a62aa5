#pragma once
// The personal-services identity checks, loaded by name at run time by the customer data module.
// Each export takes a null-terminated UTF-16 text and answers 1 when the text is accepted, 0
// otherwise; a null pointer is refused.

#define DOZ_EXPORT extern "C" __attribute__((visibility("default")))

// A birth or usual name: letters, with apostrophes, hyphens and spaces between them only.
DOZ_EXPORT unsigned char IsNomValid(const char16_t* Texte);
// First names, under the same rule.
DOZ_EXPORT unsigned char IsPrenomValid(const char16_t* Texte);
// A French mobile number without spaces: 06 or 07 and eight digits, or +33, 6 or 7 and eight digits.
DOZ_EXPORT unsigned char IsNumTelValid(const char16_t* Texte);
// An e-mail address: one "@" between a non-empty local part and a dotted domain.
DOZ_EXPORT unsigned char IsMailValid(const char16_t* Texte);
