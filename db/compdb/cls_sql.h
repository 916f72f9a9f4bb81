#pragma once
// clsSQL: the ready-made parts of a selection filter that the library offers its callers.

namespace KVNCompDB {

class clsSQL {
 public:
  // Separates the component condition from the data conditions.
  static constexpr const char* sSqlSep = ";";
  // Joins conditions within either part.
  static constexpr const char* sSqlAnd = " AND ";
  // The last revision of each component; the type is compared too, so that a component of
  // another type with the same code cannot hide one.
  static constexpr const char* sSqlCompLastRevision =
      "CH.CompHistIndex = (SELECT MAX(CompHistIndex) FROM base_tblCompHist WHERE CompCode = CH.CompCode "
      "AND CompTypeCode = CH.CompTypeCode) ";
  static constexpr const char* sSqlCompActualComponents = "CompActual = True ";
  // Selects nothing: stored component codes begin at 1.
  static constexpr const char* sSqlCompNone = "C.CompCode = 0 ";
};

}  // namespace KVNCompDB
