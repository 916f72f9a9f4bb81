#pragma once
// The rows of the look-up database the library's tests read: fluids with single values and arrays,
// their property components, a valve with orifices and their pressure limits, a sensor and a
// restriction joined by a sensor-restriction component with its formula type, and components whose
// data rows are malformed (type 900).

namespace KVNLookupDB::testing {

inline constexpr const char* kLookupRows = R"sql(
INSERT INTO base_tblInfo (InfoName, InfoValue) VALUES
  ('DBVersion', 'V2.14'), ('DBDate', '2024-04-02'), ('DBCompatibleVersion', 'V2.00');

INSERT INTO base_tblCompType (CompTypeCode, CompTypeName, CompTypeRevCode) VALUES
  (0, 'NoType', 0), (100, 'Fluid', 2), (110, 'FluidProperty', 2), (200, 'Restriction', 2),
  (250, 'SensorRestriction', 2), (300, 'Sensor', 2), (350, 'FormulaType', 2), (400, 'ControlValve', 2),
  (410, 'Orifice', 2), (420, 'DeltaPmax', 2), (500, 'Unit', 2), (510, 'UnitType', 2),
  (520, 'FBSensorType', 2), (900, 'Broken', 2);

INSERT INTO base_tblData (DataNameCode, DataName, DataTypeCode) VALUES
  (1, 'Density', 1), (2, 'MolarMass', 1), (3, 'Formula', 3), (4, 'Temperature', -1), (5, 'Phase', 2),
  (6, 'Active', 4), (7, 'Released', 5), (8, 'Kv', 1), (9, 'Points', -2), (10, 'Broken', 0), (11, 'Zeta', 0);

INSERT INTO base_tblComp (CompTypeCode, CompCode, CompName) VALUES
  (100, 5, 'Air'), (100, 6, 'Nitrogen'), (100, 7, 'Argon'), (100, 12, 'Helium'),
  (110, 1, 'Viscosity'), (110, 2, 'Conductivity'),
  (200, 3, 'R3'), (250, 1, 'S12-R3'), (300, 12, 'S12'), (350, 4, 'Gas'),
  (400, 12, 'V12'), (400, 14, 'V14'), (410, 1, 'O1'), (410, 2, 'O2'), (420, 1, 'D1'), (420, 2, 'D2'),
  (900, 1, 'BadSingle'), (900, 2, 'BadElement'), (900, 3, 'BadLast'), (900, 4, 'BadNumber');

INSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName) VALUES
  (100, 5, 1, 'Standard'), (100, 6, 1, 'Standard'), (100, 7, 1, 'First'), (100, 7, 2, 'Second'),
  (100, 12, 1, 'Standard'), (110, 1, 1, 'Sutherland'), (110, 2, 1, 'Kinetic'),
  (200, 3, 1, 'Laminar'), (250, 1, 1, 'Pair'), (300, 12, 2, 'Thermal'), (350, 4, 1, 'Ideal gas'),
  (400, 12, 3, 'Closed'), (400, 14, 1, 'Normal'), (410, 1, 1, '0.5 mm'), (410, 2, 1, '1.0 mm'),
  (420, 1, 1, 'Low'), (420, 2, 1, 'High'),
  (900, 1, 1, 'R'), (900, 2, 1, 'R'), (900, 3, 1, 'R'), (900, 4, 1, 'R');

INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, DataValue) VALUES
  (100, 5, 1, 1, 0, '1.293'), (100, 5, 1, 2, 0, '28.96'), (100, 5, 1, 3, 0, 'N2/O2'),
  (100, 5, 1, 4, 2, '300'), (100, 5, 1, 4, 1, '200'), (100, 5, 1, 4, 0, '100'),
  (100, 5, 1, 5, 0, '1.5'), (100, 5, 1, 6, 0, 'True'), (100, 5, 1, 7, 0, '2024-04-02'),
  (100, 6, 1, 1, 0, '1.2506'), (100, 6, 1, 3, 0, 'N2'),
  (100, 6, 1, 9, 3, '40'), (100, 6, 1, 9, 1, '20'), (100, 6, 1, 9, 0, '10'),
  (100, 7, 1, 1, 0, '1.784'), (100, 7, 1, 3, 0, 'Ar'), (100, 7, 2, 1, 0, '1.7837'), (100, 7, 2, 2, 0, '39.95'),
  (100, 12, 1, 1, 0, '0.1786'), (100, 12, 1, 9, 2, '7'), (100, 12, 1, 9, 1, '5'), (100, 12, 1, 4, 1, '4.2'),
  (110, 1, 1, 3, 0, 'mu'), (110, 2, 1, 3, 0, 'lambda'),
  (200, 3, 1, 8, 0, '0.01'), (250, 1, 1, 3, 0, 'S12 with R3'), (300, 12, 2, 8, 0, '0.002'), (350, 4, 1, 5, 0, '4'),
  (400, 12, 3, 8, 0, '0.2'), (400, 14, 1, 8, 0, '0.6'), (410, 1, 1, 8, 0, '0.05'), (410, 2, 1, 8, 0, '0.2'),
  (420, 1, 1, 8, 0, '10'), (420, 2, 1, 8, 0, '4'),
  (900, 1, 1, 3, 1, 'x'), (900, 1, 1, 3, 0, 'y'),
  (900, 2, 1, 10, 1, 'x'), (900, 2, 1, 1, 0, '1'),
  (900, 3, 1, 1, 0, '1'), (900, 3, 1, 11, 1, 'x'),
  (900, 4, 1, 1, 0, 'abc');

INSERT INTO comp_tblRelationType (CompTypeCode1, RelationTypeIndex, CompTypeCode2, CompTypeCode3, RelationTypeCode) VALUES
  (100, 0, 110, NULL, 102), (250, 0, 300, 200, 3012), (250, 1, 350, NULL, 102),
  (400, 0, 410, 420, 10203), (410, 0, 420, NULL, 203);

INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, CompRevCode2,
                              CompTypeCode3, CompCode3, CompRevCode3) VALUES
  (100, 5, 1, 110, 1, 1, NULL, NULL, NULL), (100, 5, 1, 110, 2, 1, NULL, NULL, NULL),
  (300, 12, 2, 200, 3, 1, 250, 1, 1), (250, 1, 1, 350, 4, 1, NULL, NULL, NULL),
  (400, 14, 1, 410, 1, 1, 420, 1, 1), (400, 14, 1, 410, 2, 1, 420, 2, 1);
)sql";

}  // namespace KVNLookupDB::testing
