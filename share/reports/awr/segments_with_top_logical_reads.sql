--| The segments read most from the buffer cache in the interval (top 25), with owner, partition, type and
--| tablespace, and their share of all session logical reads of the instance. The tables and indexes at the
--| top are where the SQL of the top buffer gets report spends its work; a large index or table read far
--| more than its size suggests a poor access path.
select *
  from (select nvl(o.object_name, 'obj# ' || s.obj#) object_name,
               o.owner "Owner",
               o.subobject_name "Subobject Name",
               o.object_type "Object Type",
               o.tablespace_name "Tablespace",
               s.value "Logical Reads",
               decode(d.total, 0, 0, 100 * s.value / d.total) "Percent of Total Logical Reads"
          from (select ts#, obj#, dataobj#,
                       sum(logical_reads_delta) value
                  from dba_hist_seg_stat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by ts#, obj#, dataobj#) s,
               -- A segment dropped before its name was captured still counts, shown by object number.
               dba_hist_seg_stat_obj o,
               (select {pkg}.getGets(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total from dual) d
         where s.value > 0
           and o.dbid (+) = :pDbId
           and o.ts# (+) = s.ts#
           and o.obj# (+) = s.obj#
           and o.dataobj# (+) = s.dataobj#
         order by s.value desc, o.owner, o.object_name, o.subobject_name)
 where rownum <= 25
