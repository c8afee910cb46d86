--| The segments read most from disk between the two snapshots, at most 50. The percentage is of all
--| physical reads of the instance. Full scans of large segments and a buffer cache too small for the
--| segments in use both show here.
select s.segment_name, s.tablespace_name "Tablespace", s.object_type "Object Type",
       s.reads "Physical Reads",
       decode(t.total, 0, 0, round(least(100, 100 * s.reads / t.total), 2)) "Percent of Total Physical Reads"
  from (select *
          from (select o.owner || '.' || o.object_name ||
                       decode(o.subobject_name, null, null, '.' || o.subobject_name) segment_name,
                       o.tablespace_name, o.object_type,
                       decode(sign(e.physical_reads - nvl(b.physical_reads, 0)), -1, e.physical_reads,
                              e.physical_reads - nvl(b.physical_reads, 0)) reads
                  from stats$seg_stat e, stats$seg_stat b, stats$seg_stat_obj o
                 where e.snap_id = :pEndSnap
                   and e.dbid = :pDbId
                   and e.instance_number = :pInstNum
                   and b.snap_id(+) = :pBgnSnap
                   and b.dbid(+) = e.dbid
                   and b.instance_number(+) = e.instance_number
                   and b.dataobj#(+) = e.dataobj#
                   and b.obj#(+) = e.obj#
                   and o.dataobj# = e.dataobj#
                   and o.obj# = e.obj#
                   and o.dbid = e.dbid
                 order by reads desc, segment_name)
         where reads > 0
           and rownum <= 50) s,
       (select {pkg}.getPhyr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) t
 order by s.reads desc, s.segment_name
