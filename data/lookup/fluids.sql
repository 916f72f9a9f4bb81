-- Fluids known only to the look-up database (component type 100) with their property-formula
-- records (110): ethanol, as a liquid with its own formulas. The fluids of the fluid-property
-- library are in library_fluids.sql. Constants: molar mass from the IUPAC atomic weights; critical
-- data and acentric factor from Poling, Prausnitz and O'Connell, The Properties of Gases and
-- Liquids, 5th ed., App. A; liquid density (806.3 kg/m3 - 0.85 kg/m3 per K above 0 °C, 789.3 kg/m3
-- at 20 °C), viscosity (1.074 mPa s at 25 °C), heat capacity (2440 J/(kg K)) and thermal
-- conductivity (0.167 W/(m K)) near room temperature from the CRC Handbook of Chemistry and
-- Physics; Antoine constants (log10 p/bar = A - B / (T + C), 273 K to 352 K) from the NIST
-- Chemistry WebBook.
-- Data name codes 1001 to 1099 belong to these types; 12 is the long name every type may have.

INSERT OR IGNORE INTO base_tblData (DataNameCode, DataName, DataTypeCode) VALUES
  (12, 'LongName', -3),
  (1001, 'MolMass', 1),
  (1002, 'AcentricFactor', 1),
  (1003, 'PressCritical', 1),
  (1004, 'TempCritical', 1),
  (1005, 'CondensingMargin', 1),
  (1011, 'Property', 2),
  (1012, 'Priority', 2),
  (1013, 'Formula', 2),
  (1014, 'Phase', 3),
  (1015, 'Value', 1),
  (1016, 'Polynomial', -1),
  (1017, 'Antoine', -1),
  (1018, 'PressMin', 1),
  (1019, 'PressMax', 1),
  (1020, 'TempMin', 1),
  (1021, 'TempMax', 1);

INSERT OR IGNORE INTO comp_tblRelationType (CompTypeCode1, RelationTypeIndex, CompTypeCode2, CompTypeCode3, RelationTypeCode) VALUES
  (100, 0, 110, NULL, 102);

INSERT INTO base_tblComp (CompTypeCode, CompCode, CompName) VALUES
  (100, 2, 'C2H6O #2'),
  (110, 2, 'Ethanol density'), (110, 3, 'Ethanol viscosity'), (110, 4, 'Ethanol heat capacity'),
  (110, 5, 'Ethanol thermal conductivity'), (110, 6, 'Ethanol vapour pressure'),
  (110, 7, 'Ethanol vapour temperature');

INSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName) VALUES
  (100, 2, 1, 'Standard'),
  (110, 2, 1, 'Polynomial'), (110, 3, 1, 'Constant'), (110, 4, 1, 'Constant'), (110, 5, 1, 'Constant'),
  (110, 6, 1, 'Antoine'), (110, 7, 1, 'Antoine');

INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, DataValue) VALUES
  (100, 2, 1, 12, 0, 'Ethanol'), (100, 2, 1, 12, 1, 'Ethyl alcohol'), (100, 2, 1, 1001, 0, '0.04606844'),
  (100, 2, 1, 1002, 0, '0.649'), (100, 2, 1, 1003, 0, '6148000'), (100, 2, 1, 1004, 0, '513.9'),
  -- Ethanol's liquid density: 806.3 - 0.85 t + 0.08 x (t in °C, x in bar above 1 bar).
  (110, 2, 1, 1011, 0, '16'), (110, 2, 1, 1012, 0, '1'), (110, 2, 1, 1013, 0, '3'), (110, 2, 1, 1014, 0, 'l'),
  (110, 2, 1, 1016, 0, '806.3'), (110, 2, 1, 1016, 1, '-0.85'), (110, 2, 1, 1016, 2, '0.08'), (110, 2, 1, 1016, 3, '0'),
  (110, 2, 1, 1018, 0, '10000'), (110, 2, 1, 1019, 0, '10000000'), (110, 2, 1, 1020, 0, '273.15'), (110, 2, 1, 1021, 0, '333.15'),
  (110, 3, 1, 1011, 0, '20'), (110, 3, 1, 1012, 0, '1'), (110, 3, 1, 1013, 0, '1'), (110, 3, 1, 1014, 0, 'l'),
  (110, 3, 1, 1015, 0, '0.001074'),
  (110, 3, 1, 1018, 0, '10000'), (110, 3, 1, 1019, 0, '10000000'), (110, 3, 1, 1020, 0, '288.15'), (110, 3, 1, 1021, 0, '308.15'),
  (110, 4, 1, 1011, 0, '18'), (110, 4, 1, 1012, 0, '1'), (110, 4, 1, 1013, 0, '1'), (110, 4, 1, 1014, 0, 'l'),
  (110, 4, 1, 1015, 0, '2440'),
  (110, 4, 1, 1018, 0, '10000'), (110, 4, 1, 1019, 0, '10000000'), (110, 4, 1, 1020, 0, '273.15'), (110, 4, 1, 1021, 0, '333.15'),
  (110, 5, 1, 1011, 0, '22'), (110, 5, 1, 1012, 0, '1'), (110, 5, 1, 1013, 0, '1'), (110, 5, 1, 1014, 0, 'l'),
  (110, 5, 1, 1015, 0, '0.167'),
  (110, 5, 1, 1018, 0, '10000'), (110, 5, 1, 1019, 0, '10000000'), (110, 5, 1, 1020, 0, '273.15'), (110, 5, 1, 1021, 0, '333.15'),
  (110, 6, 1, 1011, 0, '3'), (110, 6, 1, 1012, 0, '1'), (110, 6, 1, 1013, 0, '5'), (110, 6, 1, 1014, 0, 'l'),
  (110, 6, 1, 1017, 0, '5.37229'), (110, 6, 1, 1017, 1, '-1670.409'), (110, 6, 1, 1017, 2, '-40.191'),
  (110, 7, 1, 1011, 0, '26'), (110, 7, 1, 1012, 0, '1'), (110, 7, 1, 1013, 0, '4'), (110, 7, 1, 1014, 0, 'l'),
  (110, 7, 1, 1017, 0, '5.37229'), (110, 7, 1, 1017, 1, '-1670.409'), (110, 7, 1, 1017, 2, '-40.191');

INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, CompRevCode2,
                              CompTypeCode3, CompCode3, CompRevCode3) VALUES
  (100, 2, 1, 110, 2, 1, NULL, NULL, NULL), (100, 2, 1, 110, 3, 1, NULL, NULL, NULL),
  (100, 2, 1, 110, 4, 1, NULL, NULL, NULL), (100, 2, 1, 110, 5, 1, NULL, NULL, NULL),
  (100, 2, 1, 110, 6, 1, NULL, NULL, NULL), (100, 2, 1, 110, 7, 1, NULL, NULL, NULL);
