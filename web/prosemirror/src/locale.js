// SPDX-License-Identifier: MIT
// The decimal separator of a locale, as Intl formats numbers there.
export function decimalSeparatorOf(locale) {
  try {
    const part = new Intl.NumberFormat(locale).formatToParts(1.5).find((p) => p.type === "decimal");
    return part ? part.value : ".";
  } catch {
    return ".";
  }
}
