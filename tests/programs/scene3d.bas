'=== a 3D object needs a SCENE3D
' error: (80) No SCENE3D to receive this 3D OBJECT. Line : 2
3D_CUBE 1, 2
'=== 3D objects have numbers of their own beside the objects
' expect: 1 1 1 9
SCENE3D 1
3D_CUBE 1, 2
PRINT OBJECT_TYPE(1); " "; O3D_OBJECT_TYPE(1); " "; NUMBER_3D_OBJECTS; " "; O3D_OBJECT_TYPE(30) + 10
'=== the tables grow for a creation above the capacity, not for a sky box
' expect: 2 3
' error: (76) 3D OBJECT number out of range. Line : 7
SCENE3D 1
3D_CUBE 30, 1
3D_SPHERE 28, 1
PRINT NUMBER_3D_OBJECTS; " "; O3D_OBJECT_TYPE(28)
3D_SKYBOX 31
'=== sizes must be greater than 0
' error: (79) Zero or negative value. Line : 3
SCENE3D 1
3D_SPHERE 1, 0
'=== a number in use
' error: (82) 3D OBJECT already defined. Line : 4
SCENE3D 1
3D_TORUS 4, 2, 0.5
3D_BOX 4, 1, 2, 3
'=== a second 3D_LINE adds a point; a line on a cube is refused
' expect: 10 1
' error: (98) Not successful command for this kind of 3D OBJECT. Line : 9
SCENE3D 1
3D_LINE 5, 0, 0, 0
3D_LINE 5, 1, 1, 1
3D_LINE_WIDTH 5, 200
PRINT O3D_OBJECT_TYPE(5); " "; NUMBER_3D_OBJECTS
3D_CUBE 6, 1
3D_LINE 6, 1, 1, 1
'=== the model file must match the object
' error: (140) File extension is not correct. Line : 4
SCENE3D 1
3D_ACTOR 1
3D_LOAD_OBJECT 1, "model.3ds"
'=== a line width above 200
' error: (121) Value must be greater than 0 and less than 200. Line : 4
SCENE3D 1
3D_LINE 1, 0, 0, 0
3D_LINE_WIDTH 1, 201
'=== texture names end in .BMP or .JPG
' error: (128) Not correct file format : . Line : 4
SCENE3D 1
3D_CUBE 1, 1
3D_LOAD_TEXTURE 1, "wood.gif"
'=== tiles are for planes, textures not for lines
' expect: ok
' error: (98) Not successful command for this kind of 3D OBJECT. Line : 8
SCENE3D 1
3D_PLANE 1 : 3D_U_TILE 1, 4 : 3D_V_TILE 1, 3
3D_LINE 2, 0, 0, 0
PRINT "ok"
3D_CUBE 3, 1
3D_U_TILE 3, 2
'=== chains: a father with children cannot go, a child has one father
' expect: 1
' error: (104) 3D OBJECT cannot be deleted : it has one or several children. Line : 8
SCENE3D 1
3D_CUBE 1, 1 : 3D_CUBE 2, 1 : 3D_CUBE 3, 1
3D_CHAIN 2, 1
3D_X_POSITION 2, 3
PRINT O3D_OBJECT_EXISTS(2)
3D_DELETE 1
'=== a second father is refused
' error: (101) 3D OBJECT is already chained. Line : 5
SCENE3D 1
3D_CUBE 1, 1 : 3D_CUBE 2, 1 : 3D_CUBE 3, 1
3D_CHAIN 2, 1
3D_CHAIN 2, 3
'=== a chain that would close a loop is refused
' error: (101) 3D OBJECT is already chained. Line : 5
SCENE3D 1
3D_CUBE 1, 1 : 3D_CUBE 2, 1
3D_CHAIN 2, 1
3D_CHAIN 1, 2
'=== breaking a chain to the wrong father
' error: (124) 3D OBJECT has no father or not this father. Line : 5
SCENE3D 1
3D_CUBE 1, 1 : 3D_CUBE 2, 1 : 3D_CUBE 3, 1
3D_CHAIN 2, 1
3D_CHAIN_BREAK 2, 3
'=== after breaking the chain, or deleting the child, the father can go
' expect: 1 0
SCENE3D 1
3D_CUBE 1, 1 : 3D_CUBE 2, 1 : 3D_CUBE 3, 1
3D_CHAIN 2, 1 : 3D_CHAIN 3, 1
3D_CHAIN_BREAK 2, 1
3D_DELETE 3
3D_DELETE 1
PRINT NUMBER_3D_OBJECTS; " "; O3D_OBJECT_EXISTS(1)
'=== an object cannot be chained to itself
' error: (100) A 3D OBJECT cannot be chained to itself. Line : 4
SCENE3D 1
3D_CUBE 1, 1
3D_CHAIN 1, 1
'=== 3D_DELETE_ALL with chained groups, and a deleted scene's objects
' expect: 0
' expect: 1 2
SCENE3D 1
3D_CUBE 3, 1 : 3D_CUBE 1, 1 : 3D_CUBE 2, 1
3D_CHAIN 1, 3 : 3D_CHAIN 2, 1
3D_DELETE_ALL
PRINT NUMBER_3D_OBJECTS
SCENE3D 2
3D_TARGET_IS 2
3D_SPHERE 1, 1
3D_TARGET_IS 1
3D_SPHERE 2, 1 : 3D_SPHERE 3, 1
DELETE 2
PRINT NUMBER_3D_TARGET; " "; NUMBER_3D_OBJECTS
'=== the 3D target must be a SCENE3D
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
3D_TARGET_IS 1
'=== transforms read back: angles absolute, moves relative
' expect: 30 45 -10
' expect: 2 1.5 1
' expect: 0 0 2
' expect: 5 0 0
SCENE3D 1
3D_CUBE 1, 1
3D_X_ROTATE 1, 30 : 3D_X_ROTATE 1, 30 : 3D_Y_ROTATE 1, 45 : 3D_Z_ROTATE 1, -10
PRINT O3D_X_ROTATE(1); " "; O3D_Y_ROTATE(1); " "; O3D_Z_ROTATE(1)
3D_SCALE 1, 2, 1.5, 1
PRINT O3D_X_SCALE(1); " "; O3D_Y_SCALE(1); " "; O3D_Z_SCALE(1)
3D_CUBE 2, 1
3D_MOVE 2, 1 : 3D_MOVE 2, 1
PRINT O3D_X_POSITION(2); " "; O3D_Y_POSITION(2); " "; O3D_Z_POSITION(2)
3D_POSITION 2, 5, 0, 0
PRINT O3D_X_POSITION(2); " "; O3D_Y_POSITION(2); " "; O3D_Z_POSITION(2)
'=== a scale of 0 is refused and the object keeps its scale
' expect: 1
' error: (79) Zero or negative value. Line : 6
SCENE3D 1
3D_CUBE 1, 1
PRINT O3D_Y_SCALE(1)
3D_SCALE 1, 2, 0, 1
'=== pointing at itself
' error: (123) A 3D OBJECT cannot point itself. Line : 4
SCENE3D 1
3D_CUBE 1, 1 : 3D_SKYBOX 2 : 3D_POINT_OBJECT 1, 2
3D_POINT_OBJECT 1, 1
'=== a 3D query of a free number
' error: (52) Not correct string expression : 3D OBJECT does not exist (not created). Line : 3
SCENE3D 1
PRINT "x" + STR$(O3D_X_POSITION(3))
'=== colours stay within 0..255
' error: (75) Value must be between 0 and 255. Line : 4
SCENE3D 1
3D_CUBE 1, 1
3D_COLOR 1, 255, 256, 0
'=== camera statements test their parameters before the scene
' error: (29) Not correct arithmetic expression : . Line : 2
CAM_MOVE 1 +
'=== camera statements need a scene
' error: (81) No SCENE3D is created. Line : 2
CAM_MOVE 1
'=== fog distances must be positive
' error: (79) Zero or negative value. Line : 3
SCENE3D 1
FOG_DISTANCE_MAX 0
'=== animations are for actors, from index 0
' error: (98) Not successful command for this kind of 3D OBJECT. Line : 5
SCENE3D 1
3D_SPHERE 1, 1 : 3D_ACTOR 2
3D_ANIMATION_LOOP 2, 0
3D_ANIMATION_LOOP 1, 0
'=== a negative animation index
' error: (79) Zero or negative value. Line : 4
SCENE3D 1
3D_ACTOR 2
3D_ANIMATION_PLAY 2, 0 - 1
'=== collision volumes: overlapping spheres touch in either order
' expect: 1 1 0 0
SCENE3D 1
3D_SPHERE 1, 1 : 3D_SPHERE 2, 1 : 3D_CUBE 3, 1
3D_X_POSITION 2, 1.5
3D_COLLISION_AS_SPHERE 1 : 3D_COLLISION_AS_SPHERE 2
PRINT O3D_COLLISION(1, 2); " "; O3D_COLLISION(2, 1); " "; O3D_COLLISION(1, 3);
3D_X_POSITION 2, 2.5
PRINT " "; O3D_COLLISION(1, 2)
'=== two spheres moving toward each other touch at the step where they meet
' expect: 8
DIM STEP%, HIT%
SCENE3D 1
3D_SPHERE 1, 0.5 : 3D_SPHERE 2, 0.5
3D_X_POSITION 2, 3
3D_COLLISION_AS_SPHERE 1 : 3D_COLLISION_AS_ELLIPSOID 2
WHILE HIT% = 0
  STEP% = STEP% + 1
  3D_X_POSITION 2, 3 - STEP% * 0.25
  HIT% = O3D_COLLISION(2, 1)
END_WHILE
PRINT STEP%
'=== boxes touch when they overlap, points when inside a volume
' expect: 1 0 1
SCENE3D 1
3D_CUBE 1, 2 : 3D_BOX 2, 1, 1, 1 : 3D_CUBE 3, 1
3D_POSITION 2, 1.4, 0, 0 : 3D_POSITION 3, 0, 0, 3
3D_COLLISION_AS_CUBE 1 : 3D_COLLISION_AS_FACES 2 : 3D_COLLISION_AS_POINT 3
PRINT O3D_COLLISION(1, 2); " "; O3D_COLLISION(1, 3);
3D_Z_POSITION 3, 0.5
PRINT " "; O3D_COLLISION(3, 1)
