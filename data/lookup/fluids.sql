-- Fluids of the look-up database (component type 100) with their property-formula records (110).
-- Nitrogen and air are also known to the fluid-property library; ethanol is known only here, as a
-- liquid with its own formulas. Constants: molar masses from the IUPAC atomic weights; critical data and
-- acentric factors from Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th
-- ed., App. A; ethanol's liquid density (806.3 kg/m3 - 0.85 kg/m3 per K above 0 °C, 789.3 kg/m3 at
-- 20 °C), viscosity (1.074 mPa s at 25 °C), heat capacity (2440 J/(kg K)) and thermal conductivity
-- (0.167 W/(m K)) near room temperature from the CRC Handbook of Chemistry and Physics; its Antoine
-- constants (log10 p/bar = A - B / (T + C), 273 K to 352 K) from the NIST Chemistry WebBook;
-- nitrogen's gas viscosity (17.6 uPa s), heat capacity (1040 J/(kg K)) and thermal conductivity
-- (0.0255 W/(m K)) at 20 °C and 1 bar from the NIST Chemistry WebBook (fluid properties).
-- Air is dry air as one pseudo-pure fluid, named as the fluid-property library and the instruments
-- spell it: its molar mass (0.0289647 kg/mol) from the CRC Handbook; its pseudo-critical point
-- (132.5306 K, 3.786 MPa) and acentric factor (0.0335, the mole-fraction average of its components)
-- from the air formulation of Lemmon, Jacobsen, Penoncello and Friend, J. Phys. Chem. Ref. Data 29
-- (2000) 331, which the NIST Chemistry WebBook uses; its gas viscosity (18.2 uPa s), heat capacity
-- (1006 J/(kg K)) and thermal conductivity (0.0257 W/(m K)) at 20 °C and 1 bar from the NIST
-- Chemistry WebBook (fluid properties).
-- Data name codes 1001 to 1099 belong to these types; 12 is the long name every type may have.

INSERT OR IGNORE INTO base_tblData (DataNameCode, DataName, DataTypeCode) VALUES
  (12, 'LongName', -3),
  (1001, 'MolMass', 1),
  (1002, 'AcentricFactor', 1),
  (1003, 'PressCritical', 1),
  (1004, 'TempCritical', 1),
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
  (100, 1, 'N2'), (100, 2, 'C2H6O #2'), (100, 3, 'AiR'),
  (110, 1, 'N2 density'),
  (110, 2, 'Ethanol density'), (110, 3, 'Ethanol viscosity'), (110, 4, 'Ethanol heat capacity'),
  (110, 5, 'Ethanol thermal conductivity'), (110, 6, 'Ethanol vapour pressure'),
  (110, 7, 'Ethanol vapour temperature'),
  (110, 8, 'N2 viscosity'), (110, 9, 'N2 heat capacity'), (110, 10, 'N2 thermal conductivity'),
  (110, 11, 'Air density'), (110, 12, 'Air viscosity'), (110, 13, 'Air heat capacity'),
  (110, 14, 'Air thermal conductivity');

INSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName) VALUES
  (100, 1, 1, 'Standard'), (100, 2, 1, 'Standard'), (100, 3, 1, 'Standard'),
  (110, 1, 1, 'Corresponding states'), (110, 2, 1, 'Polynomial'), (110, 3, 1, 'Constant'),
  (110, 4, 1, 'Constant'), (110, 5, 1, 'Constant'), (110, 6, 1, 'Antoine'), (110, 7, 1, 'Antoine'),
  (110, 8, 1, 'Constant'), (110, 9, 1, 'Constant'), (110, 10, 1, 'Constant'),
  (110, 11, 1, 'Corresponding states'), (110, 12, 1, 'Constant'), (110, 13, 1, 'Constant'),
  (110, 14, 1, 'Constant');

INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, DataValue) VALUES
  (100, 1, 1, 12, 0, 'Nitrogen'), (100, 1, 1, 1001, 0, '0.0280134'), (100, 1, 1, 1002, 0, '0.0372'),
  (100, 1, 1, 1003, 0, '3395800'), (100, 1, 1, 1004, 0, '126.192'),
  (100, 2, 1, 12, 0, 'Ethanol'), (100, 2, 1, 12, 1, 'Ethyl alcohol'), (100, 2, 1, 1001, 0, '0.04606844'),
  (100, 2, 1, 1002, 0, '0.649'), (100, 2, 1, 1003, 0, '6148000'), (100, 2, 1, 1004, 0, '513.9'),
  (100, 3, 1, 12, 0, 'Air'), (100, 3, 1, 1001, 0, '0.0289647'), (100, 3, 1, 1002, 0, '0.0335'),
  (100, 3, 1, 1003, 0, '3786000'), (100, 3, 1, 1004, 0, '132.5306'),
  -- Nitrogen's gas density by corresponding states.
  (110, 1, 1, 1011, 0, '16'), (110, 1, 1, 1012, 0, '1'), (110, 1, 1, 1013, 0, '2'), (110, 1, 1, 1014, 0, 'g'),
  (110, 1, 1, 1018, 0, '1000'), (110, 1, 1, 1019, 0, '10000000'), (110, 1, 1, 1020, 0, '150'), (110, 1, 1, 1021, 0, '500'),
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
  (110, 7, 1, 1017, 0, '5.37229'), (110, 7, 1, 1017, 1, '-1670.409'), (110, 7, 1, 1017, 2, '-40.191'),
  -- Nitrogen's gas transport properties and heat capacity near room temperature.
  (110, 8, 1, 1011, 0, '20'), (110, 8, 1, 1012, 0, '1'), (110, 8, 1, 1013, 0, '1'), (110, 8, 1, 1014, 0, 'g'),
  (110, 8, 1, 1015, 0, '0.0000176'),
  (110, 8, 1, 1018, 0, '1000'), (110, 8, 1, 1019, 0, '10000000'), (110, 8, 1, 1020, 0, '273.15'), (110, 8, 1, 1021, 0, '323.15'),
  (110, 9, 1, 1011, 0, '18'), (110, 9, 1, 1012, 0, '1'), (110, 9, 1, 1013, 0, '1'), (110, 9, 1, 1014, 0, 'g'),
  (110, 9, 1, 1015, 0, '1040'),
  (110, 9, 1, 1018, 0, '1000'), (110, 9, 1, 1019, 0, '10000000'), (110, 9, 1, 1020, 0, '273.15'), (110, 9, 1, 1021, 0, '323.15'),
  (110, 10, 1, 1011, 0, '22'), (110, 10, 1, 1012, 0, '1'), (110, 10, 1, 1013, 0, '1'), (110, 10, 1, 1014, 0, 'g'),
  (110, 10, 1, 1015, 0, '0.0255'),
  (110, 10, 1, 1018, 0, '1000'), (110, 10, 1, 1019, 0, '10000000'), (110, 10, 1, 1020, 0, '273.15'), (110, 10, 1, 1021, 0, '323.15'),
  -- Air's gas density by corresponding states.
  (110, 11, 1, 1011, 0, '16'), (110, 11, 1, 1012, 0, '1'), (110, 11, 1, 1013, 0, '2'), (110, 11, 1, 1014, 0, 'g'),
  (110, 11, 1, 1018, 0, '1000'), (110, 11, 1, 1019, 0, '10000000'), (110, 11, 1, 1020, 0, '150'), (110, 11, 1, 1021, 0, '500'),
  -- Air's gas transport properties and heat capacity near room temperature.
  (110, 12, 1, 1011, 0, '20'), (110, 12, 1, 1012, 0, '1'), (110, 12, 1, 1013, 0, '1'), (110, 12, 1, 1014, 0, 'g'),
  (110, 12, 1, 1015, 0, '0.0000182'),
  (110, 12, 1, 1018, 0, '1000'), (110, 12, 1, 1019, 0, '10000000'), (110, 12, 1, 1020, 0, '273.15'), (110, 12, 1, 1021, 0, '323.15'),
  (110, 13, 1, 1011, 0, '18'), (110, 13, 1, 1012, 0, '1'), (110, 13, 1, 1013, 0, '1'), (110, 13, 1, 1014, 0, 'g'),
  (110, 13, 1, 1015, 0, '1006'),
  (110, 13, 1, 1018, 0, '1000'), (110, 13, 1, 1019, 0, '10000000'), (110, 13, 1, 1020, 0, '273.15'), (110, 13, 1, 1021, 0, '323.15'),
  (110, 14, 1, 1011, 0, '22'), (110, 14, 1, 1012, 0, '1'), (110, 14, 1, 1013, 0, '1'), (110, 14, 1, 1014, 0, 'g'),
  (110, 14, 1, 1015, 0, '0.0257'),
  (110, 14, 1, 1018, 0, '1000'), (110, 14, 1, 1019, 0, '10000000'), (110, 14, 1, 1020, 0, '273.15'), (110, 14, 1, 1021, 0, '323.15');

INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, CompRevCode2,
                              CompTypeCode3, CompCode3, CompRevCode3) VALUES
  (100, 1, 1, 110, 1, 1, NULL, NULL, NULL), (100, 1, 1, 110, 8, 1, NULL, NULL, NULL),
  (100, 1, 1, 110, 9, 1, NULL, NULL, NULL), (100, 1, 1, 110, 10, 1, NULL, NULL, NULL),
  (100, 2, 1, 110, 2, 1, NULL, NULL, NULL), (100, 2, 1, 110, 3, 1, NULL, NULL, NULL),
  (100, 2, 1, 110, 4, 1, NULL, NULL, NULL), (100, 2, 1, 110, 5, 1, NULL, NULL, NULL),
  (100, 2, 1, 110, 6, 1, NULL, NULL, NULL), (100, 2, 1, 110, 7, 1, NULL, NULL, NULL),
  (100, 3, 1, 110, 11, 1, NULL, NULL, NULL), (100, 3, 1, 110, 12, 1, NULL, NULL, NULL),
  (100, 3, 1, 110, 13, 1, NULL, NULL, NULL), (100, 3, 1, 110, 14, 1, NULL, NULL, NULL);
