--| The segments read most from the buffer cache between the two snapshots, at most 50. The percentage
--| is of all session logical reads of the instance; the statements of Top SQL with High Buffer Gets
--| usually explain the leading segments.
select s.segment_name, s.tablespace_name "Tablespace", s.object_type "Object Type",
       s.gets "Logical Reads",
       decode(t.total, 0, 0, round(least(100, 100 * s.gets / t.total), 2)) "Percent of Total Logical Reads"
  from (select *
          from (select o.owner || '.' || o.object_name ||
                       decode(o.subobject_name, null, null, '.' || o.subobject_name) segment_name,
                       o.tablespace_name, o.object_type,
                       decode(sign(e.logical_reads - nvl(b.logical_reads, 0)), -1, e.logical_reads,
                              e.logical_reads - nvl(b.logical_reads, 0)) gets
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
                 order by gets desc, segment_name)
         where gets > 0
           and rownum <= 50) s,
       (select {pkg}.getGets(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) t
 order by s.gets desc, s.segment_name
